#pragma once
// Timed sequences written as C++20 coroutines.
//
// A sequence is a function returning `hp::Co` that suspends with
//   co_await hp::wait(0.05f);        // game (scaled) seconds
//   co_await hp::waitRealtime(1.0f); // unscaled seconds
//   co_await hp::nextFrame();        // the next frame
//   co_await hp::waitUntil(pred);    // the first later frame on which pred() holds
//   co_await otherSequence(args);    // runs another sequence to its end, then goes on
// and is run by `startCoroutine(owner, seq(...))`. The sequence runs at once up
// to its first suspension; after that it is resumed by the frame loop once per
// frame, after the components' update() pass and before the tweens.
//
// Timing rule: a wait of t seconds that starts at game time T resumes on the
// first LATER frame whose time is >= T + t - 1e-4 (the epsilon absorbs float
// error: a 0.05 s wait started at frame k resumes at frame k + 3 at 60 fps and
// also at frame k + 3 at 50 fps). A wait of 0 or less resumes on the next frame.
//
// Ownership: a sequence belongs to its owner object (or to no object when the
// owner is null). It ends when it returns, when it is stopped by handle, when
// its owner is destroyed, returned to the object pool, or becomes inactive in
// the hierarchy (invokeAfter calls survive deactivation, not destruction or a
// pool return). Starting a sequence on an inactive owner does nothing and
// returns an invalid handle. A stopped sequence is destroyed: the destructors
// of its locals run (RAII guards can lower counters). A sequence stopped while
// it is itself running (it returns its own owner to the pool, say) goes on to
// its next suspension point and ends there.
//
// Coroutine lambdas must not capture by reference anything that can die before
// the sequence ends; pass values as parameters of a sequence function instead.
#include "platform/StdCoroutine.h"
#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/SmallBlocks.h"

namespace hp {

class GameObject;

// A running sequence as seen from outside; 0 means none.
struct CoHandle {
    uint64_t id = 0;
    bool valid() const { return id != 0; }
    bool operator==(const CoHandle&) const = default;
};

class Co {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;  // the sequence that awaits this one
        Co get_return_object() { return Co(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        // An escaping exception is logged and ends the sequence.
        void unhandled_exception() const noexcept;
        // Frames are reused through per-size lists (see SmallBlocks.h).
        static void* operator new(std::size_t size) { return SmallBlocks::allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { SmallBlocks::release(frame, size); }
    };

    Co() = default;
    Co(Co&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Co& operator=(Co&& o) noexcept;
    Co(const Co&) = delete;
    Co& operator=(const Co&) = delete;
    ~Co();

    bool valid() const { return bool(h_); }
    // Gives up ownership of the coroutine frame (the runner takes it).
    Handle release() { Handle h = h_; h_ = nullptr; return h; }

    // Awaiting a sequence from another one runs it to its end first.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
    void await_resume() const noexcept {}

private:
    explicit Co(Handle h) : h_(h) {}
    Handle h_ = nullptr;
};

// What a suspended sequence waits for.
struct CoWait {
    enum class Kind { NextFrame, GameTime, RealTime, Until };
    Kind kind = Kind::NextFrame;
    float seconds = 0;
    std::function<bool()> until;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

inline CoWait wait(float seconds) { return {CoWait::Kind::GameTime, seconds, {}}; }
inline CoWait waitRealtime(float seconds) { return {CoWait::Kind::RealTime, seconds, {}}; }
inline CoWait nextFrame() { return {CoWait::Kind::NextFrame, 0, {}}; }
inline CoWait waitUntil(std::function<bool()> pred) { return {CoWait::Kind::Until, 0, std::move(pred)}; }
inline CoWait waitWhile(std::function<bool()> pred) {
    return waitUntil([p = std::move(pred)] { return !p(); });
}

// Starts `co` owned by `owner` (may be null); see the ownership rules above.
CoHandle startCoroutine(GameObject* owner, Co co);
// Ends a sequence; an unknown or finished handle is ignored.
void stopCoroutine(CoHandle h);
// Ends every sequence owned by `owner`.
void stopAllCoroutines(GameObject* owner);
bool isCoroutineRunning(CoHandle h);
// Calls `fn` after `seconds` of game time (same timing rule as wait()).
CoHandle invokeAfter(GameObject* owner, float seconds, std::function<void()> fn);
// Calls `fn` after `delay`, then every `interval` seconds until stopped.
CoHandle invokeRepeating(GameObject* owner, float delay, float interval, std::function<void()> fn);

}  // namespace hp
