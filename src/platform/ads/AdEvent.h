#pragma once
// AdEvent is one event of an ad object (loaded, failed to load, opening,
// closed): any number of subscribers, called in the order they subscribed,
// always on the main thread by the ad network's delivery (never from inside
// the call that caused the event).
#include <functional>
#include <utility>
#include <vector>

namespace hp {

template <class... Args>
class AdEvent {
public:
    void subscribe(std::function<void(Args...)> fn) { subscribers_.push_back(std::move(fn)); }
    AdEvent& operator+=(std::function<void(Args...)> fn) {
        subscribe(std::move(fn));
        return *this;
    }
    void clear() { subscribers_.clear(); }
    bool empty() const { return subscribers_.empty(); }
    // Raises the event; a copy, so a subscriber may subscribe or clear.
    void raise(Args... args) const {
        auto copy = subscribers_;
        for (auto& fn : copy)
            if (fn) fn(args...);
    }

private:
    std::vector<std::function<void(Args...)>> subscribers_;
};

}  // namespace hp
