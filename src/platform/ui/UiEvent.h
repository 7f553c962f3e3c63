#pragma once
// A list of callbacks that an interface component raises (a button's click, a
// scroll view's value change). Listeners added while the event runs are called
// from the next raise on; removing one while it runs is safe.
#include <functional>
#include <utility>
#include <vector>

namespace hp {

template <class... Args>
class UiEvent {
public:
    using Fn = std::function<void(Args...)>;

    // Returns an id for removeListener.
    int addListener(Fn fn) {
        listeners_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    void removeListener(int id) {
        for (auto& l : listeners_)
            if (l.id == id) l.fn = nullptr;
    }
    void removeAllListeners() {
        for (auto& l : listeners_) l.fn = nullptr;
    }
    size_t listenerCount() const {
        size_t n = 0;
        for (auto& l : listeners_) n += l.fn ? 1 : 0;
        return n;
    }
    void invoke(Args... args) {
        const size_t n = listeners_.size();
        for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
            Fn fn = listeners_[i].fn;  // a copy: the listener may remove itself
            if (fn) fn(args...);
        }
        std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
    }

private:
    struct Entry {
        int id;
        Fn fn;
    };
    std::vector<Entry> listeners_;
    int lastId_ = 0;
};

}  // namespace hp
