/*
 * Runs each timed sequence from its first step to the destruction of its frame, with one list
 * entry per sequence. start() and resumeAll() both enter it through runEntry(), which makes the
 * entry `current`; a wait inside the sequence then reaches suspendCurrent(), which stores the
 * awaited condition there for later passes. Ending has two steps: finish() destroys the frame and
 * marks the entry, and sweep() unlists marked entries at the outermost level. That split lets
 * sequences start or stop others while the list is being walked.
 */
#include "platform/CoroutineRunner.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PointerTally.h"
#include "platform/Time.h"

namespace hp {

// A wait counts as over this much before its exact end, so float error never costs a frame.
static constexpr double kWaitEpsilon = 1e-4;

struct CoroutineRunner::Entry {
    uint64_t id = 0;
    const GameObject* owner = nullptr;
    bool survivesDeactivation = false;
    // Owned by the entry. A sequence awaited as a temporary lives in its awaiter's frame, so
    // destroying the root destroys it too.
    Co::Handle root;
    std::coroutine_handle<> leaf;
    CoWait::Kind kind = CoWait::Kind::NextFrame;
    double target = 0;
    int64_t suspendedFrame = 0;
    std::function<bool()> until;
    bool running = false;
    bool stopRequested = false;
    bool done = false;
};

namespace {
struct State {
    std::vector<std::unique_ptr<CoroutineRunner::Entry>> entries;
    // Swept entries kept for the next starts (an entry is reset before it is used again).
    std::vector<std::unique_ptr<CoroutineRunner::Entry>> spare;
    PointerTally owners;  // the owners of the listed entries
    CoroutineRunner::Entry* current = nullptr;
    uint64_t nextId = 1;
    int depth = 0;  // nesting of resumeAll / start, to sweep only at the outermost level
    bool anyDone = false;  // an entry has finished since the last sweep
};
State& st() {
    static State s;
    return s;
}

// Not for a running sequence: only a suspended coroutine may be destroyed. `done` is set and
// `root` cleared before destroy() because destructors may call stop() again; that nested call can
// move this entry to the spares, so nothing touches it afterwards.
void finish(CoroutineRunner::Entry& e) {
    if (e.done) return;
    e.done = true;
    st().anyDone = true;
    e.until = nullptr;
    if (e.root) {
        Co::Handle h = e.root;
        e.root = nullptr;
        h.destroy();  // runs the destructors of the sequence's locals
    }
}

// Packs the live entries in order: with A, finished B and C, C moves to slot 1 and the size
// becomes 2. This shifts indices, so it must wait until no loop holds one.
void sweep() {
    State& s = st();
    if (s.depth > 0 || !s.anyDone) return;  // nothing to remove
    s.anyDone = false;
    auto& v = s.entries;
    size_t kept = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i]->done) {
            if (kept != i) v[kept] = std::move(v[i]);
            ++kept;
        } else {
            s.owners.remove(v[i]->owner);
            s.spare.push_back(std::move(v[i]));  // finished: nothing of its sequence is left in it
        }
    }
    v.resize(kept);
}

// A fresh entry: a spare one reset, or a new one.
std::unique_ptr<CoroutineRunner::Entry> newEntry() {
    State& s = st();
    if (s.spare.empty()) return std::make_unique<CoroutineRunner::Entry>();
    std::unique_ptr<CoroutineRunner::Entry> e = std::move(s.spare.back());
    s.spare.pop_back();
    *e = CoroutineRunner::Entry{};
    return e;
}

// Ids only grow and a recycled entry gets a new one, so an old handle cannot match a later
// sequence.
CoroutineRunner::Entry* findEntry(uint64_t id) {
    for (auto& e : st().entries)
        if (e->id == id && !e->done) return e.get();
    return nullptr;
}
}  // namespace

// ---- Co ----

std::coroutine_handle<> Co::FinalAwaiter::await_suspend(Handle h) noexcept {
    // Resumes the parent within the same resume() call; without a parent, control goes back to
    // runEntry().
    if (auto c = h.promise().continuation) return c;
    return std::noop_coroutine();
}

// The frame then reaches its final suspension as after a normal return, so a parent awaiting this
// sequence carries on.
void Co::promise_type::unhandled_exception() const noexcept {
    try {
        throw;
    } catch (const std::exception& ex) {
        Log::error(std::string("a timed sequence ended with an error: ") + ex.what());
    } catch (...) {
        Log::error("a timed sequence ended with an unknown error");
    }
}

Co& Co::operator=(Co&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Co::~Co() {
    if (h_) h_.destroy();
}

std::coroutine_handle<> Co::await_suspend(std::coroutine_handle<> parent) noexcept {
    // A fresh child is still at its initial suspension; returning its handle starts it, and its
    // waits land in the same entry.
    h_.promise().continuation = parent;
    return h_;
}

void CoWait::await_suspend(std::coroutine_handle<> h) { CoroutineRunner::suspendCurrent(h, *this); }

// ---- runner ----

void CoroutineRunner::suspendCurrent(std::coroutine_handle<> leaf, const CoWait& w) {
    Entry* e = st().current;
    if (!e) {
        Log::error("a timed sequence waited outside the sequence runner; it will never resume");
        return;
    }
    e->leaf = leaf;
    e->suspendedFrame = Time::frameCount();
    e->kind = w.kind;
    e->until = nullptr;
    switch (w.kind) {
        case CoWait::Kind::GameTime:
            e->target = Time::timeAsDouble() + w.seconds;
            if (w.seconds <= 0) e->kind = CoWait::Kind::NextFrame;
            break;
        case CoWait::Kind::RealTime:
            e->target = Time::unscaledTimeAsDouble() + w.seconds;
            if (w.seconds <= 0) e->kind = CoWait::Kind::NextFrame;
            break;
        case CoWait::Kind::Until: e->until = w.until; break;
        case CoWait::Kind::NextFrame: break;
    }
}

// The raised depth keeps sweep() from shifting entries under a caller's loop. `current` is saved
// and restored because a sequence may start another in the middle of its own step. A stop
// requested during the step takes effect at the end, once the frame is suspended.
void CoroutineRunner::runEntry(Entry& e) {
    State& s = st();
    Entry* prev = s.current;
    s.current = &e;
    e.running = true;
    ++s.depth;
    e.leaf.resume();
    --s.depth;
    e.running = false;
    s.current = prev;
    if (e.stopRequested || (e.root && e.root.done())) finish(e);
}

CoHandle CoroutineRunner::start(GameObject* owner, Co co, bool survivesDeactivation) {
    if (!co.valid()) return {};
    // A refused sequence never runs: its frame is destroyed with the `co` parameter. One that
    // survives deactivation may start on an inactive owner.
    if (owner && !owner->activeInHierarchy() && !survivesDeactivation) {
        Log::warn("a timed sequence cannot start on the inactive object \"" + owner->name() + "\"");
        return {};
    }
    State& s = st();
    auto e = newEntry();
    e->id = s.nextId++;
    e->owner = owner;
    e->survivesDeactivation = survivesDeactivation;
    e->root = co.release();
    e->leaf = e->root;
    Entry* raw = e.get();
    s.entries.push_back(std::move(e));
    s.owners.add(owner);
    // Taken before the run, since a sequence that ends in its first step may have its entry swept
    // and reused.
    CoHandle h{raw->id};
    runEntry(*raw);
    sweep();
    return h;
}

void CoroutineRunner::stop(CoHandle h) {
    if (!h.valid()) return;
    Entry* e = findEntry(h.id);
    if (!e) return;
    if (e->running) {
        e->stopRequested = true;  // it ends at its next suspension
        return;
    }
    finish(*e);
    sweep();
}

bool CoroutineRunner::running(CoHandle h) {
    Entry* e = h.valid() ? findEntry(h.id) : nullptr;
    // Already false for a sequence asked to stop, though it goes on until its next suspension.
    return e && !e->stopRequested;
}

void CoroutineRunner::stopOwner(const GameObject* owner, bool onlyDeactivationSensitive) {
    if (!owner) return;
    State& s = st();
    if (!s.owners.mayHold(owner)) return;  // no listed sequence is owned by it: nothing to stop
    ++s.depth;
    // The size is read on each turn, so a sequence that a destructor starts meanwhile is examined
    // too.
    for (size_t i = 0; i < s.entries.size(); ++i) {
        Entry& e = *s.entries[i];
        if (e.done || e.owner != owner) continue;
        if (onlyDeactivationSensitive && e.survivesDeactivation) continue;
        if (e.running) e.stopRequested = true;
        else finish(e);
    }
    --s.depth;
    sweep();
}

void CoroutineRunner::resumeAll() {
    State& s = st();
    ++s.depth;
    const int64_t frame = Time::frameCount();
    const double now = Time::timeAsDouble(), unscaled = Time::unscaledTimeAsDouble();
    // Fixed before the loop: sequences started during the pass have already run their first step
    // in start().
    size_t n = s.entries.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *s.entries[i];
        // One that suspended during this frame is skipped even if its time is up: suspended on
        // frame 10, it is looked at from frame 11 on.
        if (e.done || e.running || e.suspendedFrame >= frame) continue;
        bool ready = false;
        switch (e.kind) {
            case CoWait::Kind::NextFrame: ready = true; break;
            // With a target of 2.05 the limit is 2.0499, so a frame at 2.04995 is in time.
            case CoWait::Kind::GameTime: ready = now >= e.target - kWaitEpsilon; break;
            case CoWait::Kind::RealTime: ready = unscaled >= e.target - kWaitEpsilon; break;
            case CoWait::Kind::Until: ready = !e.until || e.until(); break;
        }
        if (ready && !e.done) runEntry(e);
    }
    --s.depth;
    sweep();
}

void CoroutineRunner::clear() {
    State& s = st();
    ++s.depth;
    // A running sequence is left alone because its frame cannot be destroyed from inside itself.
    for (size_t i = 0; i < s.entries.size(); ++i)
        if (!s.entries[i]->running) finish(*s.entries[i]);
    --s.depth;
    sweep();
}

size_t CoroutineRunner::count() {
    size_t n = 0;
    for (auto& e : st().entries) n += !e->done;
    return n;
}

size_t CoroutineRunner::countOwnedBy(const GameObject* owner) {
    // Null skips the tally and counts the sequences without an owner.
    if (owner && !st().owners.mayHold(owner)) return 0;
    size_t n = 0;
    for (auto& e : st().entries) n += !e->done && e->owner == owner;
    return n;
}

// ---- free functions ----

namespace {
Co invokeCo(float seconds, std::function<void()> fn) {
    co_await wait(seconds);
    if (fn) fn();
}
Co repeatCo(float delay, float interval, std::function<void()> fn) {
    co_await wait(delay);
    for (;;) {
        if (fn) fn();
        // Each wait counts from the frame that made the call, so lateness adds up: 0.05 at 50 fps
        // calls every third frame, 0.06 s apart. An interval of 0 still suspends, giving one call
        // per frame.
        co_await wait(interval);
    }
}
}  // namespace

CoHandle startCoroutine(GameObject* owner, Co co) { return CoroutineRunner::start(owner, std::move(co), false); }
void stopCoroutine(CoHandle h) { CoroutineRunner::stop(h); }
void stopAllCoroutines(GameObject* owner) { CoroutineRunner::stopOwner(owner); }
bool isCoroutineRunning(CoHandle h) { return CoroutineRunner::running(h); }

CoHandle invokeAfter(GameObject* owner, float seconds, std::function<void()> fn) {
    return CoroutineRunner::start(owner, invokeCo(seconds, std::move(fn)), true);
}

CoHandle invokeRepeating(GameObject* owner, float delay, float interval, std::function<void()> fn) {
    return CoroutineRunner::start(owner, repeatCo(delay, std::max(interval, 0.0f), std::move(fn)), true);
}

}  // namespace hp
