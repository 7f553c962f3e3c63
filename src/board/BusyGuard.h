#pragma once
// Holds one of the board's counters raised for as long as it lives: the busy
// counter (a staged effect keeps a guard in its sequence, or in the callbacks
// of its tweens through a token) or the falling counter (a falling copy keeps
// one until it is caught). The counter comes down when the guard goes or is
// released, however the holder ends (finished, stopped, or returned to the
// pool). A guard that outlives its board does nothing.
#include <memory>

#include "board/IField.h"

namespace hp {

class BusyGuard {
public:
    BusyGuard() = default;
    // Raises `counter` of `field` (nothing for no field).
    explicit BusyGuard(IField* field, IField::Counter counter = IField::Counter::Busy);
    ~BusyGuard();
    BusyGuard(BusyGuard&& o) noexcept : field_(std::move(o.field_)), counter_(o.counter_), held_(o.held_) {
        o.held_ = false;
    }
    BusyGuard& operator=(BusyGuard&& o) noexcept;
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

    // Lowers the counter now (once).
    void release();
    bool held() const { return held_; }
    // The board the guard holds up, while it is there.
    IField* field() const { return held_ ? field_.get() : nullptr; }

    // A shared guard for tween callbacks: the counter is lowered when the last copy goes.
    static std::shared_ptr<BusyGuard> token(IField* field);

private:
    int* slot(IField* f) const;

    IField::Ref field_;
    IField::Counter counter_ = IField::Counter::Busy;
    bool held_ = false;
};

}  // namespace hp
