#pragma once
// Holds the board controller's busy counter `_counter` raised for as long as
// it lives: a staged effect keeps one in its sequence (or in the callbacks of
// its tweens, through a token), and the counter comes down when the sequence
// ends, however it ends (finished, stopped, or its owner returned to the pool).
// A guard that outlives its controller does nothing.
#include <cstdint>
#include <memory>

namespace hp {

class BubbleController;

class BusyGuard {
public:
    // Raises the counter of the current controller (if there is one).
    BusyGuard();
    explicit BusyGuard(BubbleController* controller);
    ~BusyGuard();
    BusyGuard(BusyGuard&& o) noexcept : controller_(o.controller_), id_(o.id_) { o.controller_ = nullptr; }
    BusyGuard& operator=(BusyGuard&&) = delete;
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

    // Lowers the counter now (once).
    void release();

    // A shared guard for tween callbacks: the counter is lowered when the last copy goes.
    static std::shared_ptr<BusyGuard> token();

private:
    BubbleController* controller_ = nullptr;
    uint64_t id_ = 0;
};

}  // namespace hp
