// Timed sequences: timing at different frame rates, nesting, stopping and ownership.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "platform/Coroutine.h"
#include "platform/CoroutineRunner.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/Time.h"

namespace hp {
namespace {

using test::EngineTest;

// Leaves *doneFrame untouched until the wait is over, so callers preset it to -1 to mean "not
// resumed yet". The sequence keeps the bare pointer across its suspension, so the target must
// outlive it.
Co waitThenMark(float seconds, int64_t* doneFrame) {
    co_await wait(seconds);
    *doneFrame = Time::frameCount();
}

struct WaitCase {
    double fps;
    float seconds;
    int64_t framesLater;  // the frame the wait ends on, counted from the frame it started on
};

class WaitTiming : public EngineTest, public ::testing::WithParamInterface<WaitCase> {};

// A wait of t started at time T resumes on the first frame whose time is >= T + t.
TEST_P(WaitTiming, EndsOnTheFirstFrameAtOrAfterItsEnd) {
    const WaitCase c = GetParam();
    Engine& e = start(c.fps);
    e.stepFrames(7);  // start somewhere inside the run, where float error has built up
    int64_t started = Time::frameCount(), done = -1;
    startCoroutine(nullptr, waitThenMark(c.seconds, &done));
    // Stops one frame short to catch an early end. With framesLater 1 this steps 0 frames, which
    // checks that starting the sequence does not already finish the wait.
    e.stepFrames(int(c.framesLater) - 1);
    EXPECT_EQ(done, -1) << "ended too early";
    e.step();
    EXPECT_EQ(done, started + c.framesLater);
}

// At 50 fps a frame is 0.02 s, so 0.05 s is not reached after two frames (0.04) and ends on the
// third (0.06). At 60 fps it is exactly three frames, where a small float error could cost a
// fourth. A wait of zero still takes one frame.
INSTANTIATE_TEST_SUITE_P(Rates, WaitTiming,
                         ::testing::Values(WaitCase{60, 0.05f, 3}, WaitCase{50, 0.05f, 3}, WaitCase{60, 0.1f, 6},
                                           WaitCase{50, 0.1f, 5}, WaitCase{30, 0.05f, 2}, WaitCase{60, 0.0f, 1},
                                           WaitCase{60, 1.0f, 60}, WaitCase{50, 0.02f, 1}),
                         [](const auto& info) {
                             // Rounds because a plain cast would cut a product just below a whole
                             // number. Names such as 60fps_50ms must be unique, so a rate and
                             // duration pair can appear only once.
                             return std::to_string(int(info.param.fps)) + "fps_" +
                                    std::to_string(int(std::lround(info.param.seconds * 1000))) + "ms";
                         });

// Each 0.05 s wait is exactly 3 frames at 60 fps, so an error carried from one wait to the next
// would show as a late frame. The last of the 40 ends at first + 120, within the 130 frames
// stepped.
TEST_F(EngineTest, RepeatedWaitsDoNotDrift) {
    Engine& e = start(60);
    std::vector<int64_t> frames;
    auto seq = [](std::vector<int64_t>* out) -> Co {
        for (int i = 0; i < 40; ++i) {
            co_await wait(0.05f);
            out->push_back(Time::frameCount());
        }
    };
    int64_t first = Time::frameCount();
    startCoroutine(nullptr, seq(&frames));
    e.stepFrames(130);
    ASSERT_EQ(frames.size(), 40u);
    for (size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i], first + 3 * int64_t(i + 1)) << i;
}

TEST_F(EngineTest, NextFrameAndNestedSequences) {
    Engine& e = start();
    std::vector<std::string> log;
    auto inner = [](std::vector<std::string>* l) -> Co {
        l->push_back("inner start");
        co_await nextFrame();
        l->push_back("inner end");
    };
    // The copy of inner lives in the lambda object, not in the sequence's frame, so outer must
    // stay alive until the sequence has used it.
    auto outer = [inner](std::vector<std::string>* l) -> Co {
        l->push_back("outer start");
        co_await inner(l);
        l->push_back("outer after inner");
        co_await nextFrame();
        l->push_back("outer end");
    };
    CoHandle h = startCoroutine(nullptr, outer(&log));
    // Runs at once up to its first suspension.
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
    // One step finishes inner and carries outer on to its own nextFrame: returning from a nested
    // sequence costs no extra frame.
    e.step();
    EXPECT_EQ(log.back(), "outer after inner");
    EXPECT_TRUE(isCoroutineRunning(h));
    e.step();
    EXPECT_EQ(log.back(), "outer end");
    EXPECT_FALSE(isCoroutineRunning(h));
}

// A guard that lowers a counter when the sequence holding it ends in any way.
struct CounterGuard {
    int* c;
    explicit CounterGuard(int* counter) : c(counter) { ++*c; }
    ~CounterGuard() { --*c; }
};

// *finished is set only if the wait runs out, while the guard lowers the counter on either way
// out. Together they tell a normal end from a stop.
Co guarded(int* counter, float seconds, bool* finished) {
    CounterGuard g(counter);
    co_await wait(seconds);
    *finished = true;
}

Co guardedNested(int* counter, bool* finished) {
    CounterGuard g(counter);
    co_await guarded(counter, 10.0f, finished);
}

TEST_F(EngineTest, StoppedSequencesRunTheirDestructors) {
    Engine& e = start();
    int counter = 0;
    bool finished = false;
    // Both levels run to their first suspension inside the start call, so both guards are already
    // held: the counter is 2.
    CoHandle h = startCoroutine(nullptr, guardedNested(&counter, &finished));
    EXPECT_EQ(counter, 2);
    e.stepFrames(3);
    // Stopping a suspended sequence destroys its frame and the nested one before the call returns;
    // no step is needed for the counter to reach 0.
    stopCoroutine(h);
    EXPECT_EQ(counter, 0);
    EXPECT_FALSE(isCoroutineRunning(h));
    e.stepFrames(3);
    EXPECT_FALSE(finished);
    stopCoroutine(h);  // a second stop is harmless
    stopCoroutine(CoHandle{});
}

// Sequences ending inside another's resume, stopped from outside the runner
// and started while others run: the count stays right frame after frame, and a
// stopped sequence never resumes again.
TEST_F(EngineTest, SequencesEndingAndStartingAmongOthers) {
    Engine& e = start();
    int64_t a = -1, b = -1, c = -1;
    CoHandle forever = startCoroutine(nullptr, waitThenMark(100.0f, &c));
    CoHandle victim = startCoroutine(nullptr, waitThenMark(0.5f, &b));
    startCoroutine(nullptr, waitThenMark(0.0f, &a));  // ends on the next frame
    EXPECT_EQ(CoroutineRunner::count(), 3u);
    e.step();
    EXPECT_GE(a, 0);
    EXPECT_EQ(CoroutineRunner::count(), 2u);
    e.stepFrames(3);
    EXPECT_EQ(CoroutineRunner::count(), 2u) << "nothing ended: nothing removed";
    stopCoroutine(victim);
    EXPECT_EQ(CoroutineRunner::count(), 1u);
    EXPECT_FALSE(isCoroutineRunning(victim));
    EXPECT_TRUE(isCoroutineRunning(forever));
    // Long enough for victim's 0.5 s to have passed: the end of this test expects 0.1 s to fit in
    // 10 frames.
    e.stepFrames(60);
    EXPECT_EQ(b, -1) << "stopped: never resumed";
    int64_t d = -1;
    startCoroutine(nullptr, waitThenMark(0.1f, &d));
    EXPECT_EQ(CoroutineRunner::count(), 2u);
    e.stepFrames(10);
    EXPECT_GE(d, 0);
    EXPECT_EQ(CoroutineRunner::count(), 1u);
    stopCoroutine(forever);
    EXPECT_EQ(CoroutineRunner::count(), 0u);
}

// ends says whether act should stop the pending work; viaInvoke picks a delayed call instead of a
// sequence. act gets the spawned parent, not the child that owns the work.
struct OwnerCase {
    const char* what;
    bool viaInvoke;
    bool ends;
    std::function<void(GameObject*, ObjectPool*)> act;
};

class Ownership : public EngineTest, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(Ownership, SequencesEndWithTheirOwner) {
    const OwnerCase& c = GetParam();
    Engine& e = start();
    GameObject* poolObj = GameObject::create("Pool");
    auto* pool = poolObj->addComponent<ObjectPool>();
    pool->registerTemplate("thing", [] {
        GameObject* o = GameObject::create("Thing");
        GameObject::create("Child", &o->transform());
        return o;
    });
    GameObject* obj = pool->spawn("thing");
    // The work belongs to the child while act changes its parent, so the rows also check that the
    // effect reaches down the hierarchy.
    GameObject* child = obj->transform().child(0)->gameObject();
    int counter = 0;
    bool finished = false;
    bool invoked = false;
    if (c.viaInvoke) invokeAfter(child, 0.2f, [&] { invoked = true; });
    else startCoroutine(child, guarded(&counter, 0.2f, &finished));
    // Steps once so that act meets work that is already waiting, with its 0.2 s not yet over.
    e.step();
    c.act(obj, pool);
    e.stepFrames(30);
    if (c.viaInvoke) EXPECT_EQ(invoked, !c.ends) << c.what;
    else {
        EXPECT_EQ(finished, !c.ends) << c.what;
        // Zero whether the sequence finished or was stopped, since its guard is released both
        // ways.
        EXPECT_EQ(counter, 0) << c.what;
    }
}

// Deactivation is where the two kinds differ: it ends a sequence but lets a delayed call fire.
// Destroying the parent or returning it to the pool ends both.
INSTANTIATE_TEST_SUITE_P(
    Cases, Ownership,
    ::testing::Values(
        OwnerCase{"nothing happens", false, false, [](GameObject*, ObjectPool*) {}},
        OwnerCase{"parent destroyed", false, true, [](GameObject* o, ObjectPool*) { GameObject::Destroy(o); }},
        OwnerCase{"returned to the pool", false, true, [](GameObject* o, ObjectPool* p) { p->despawn(o); }},
        OwnerCase{"parent deactivated", false, true, [](GameObject* o, ObjectPool*) { o->setActive(false); }},
        OwnerCase{"invoke: deactivated", true, false, [](GameObject* o, ObjectPool*) { o->setActive(false); }},
        OwnerCase{"invoke: destroyed", true, true, [](GameObject* o, ObjectPool*) { GameObject::Destroy(o); }},
        OwnerCase{"invoke: returned", true, true, [](GameObject* o, ObjectPool* p) { p->despawn(o); }}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(EngineTest, SequenceThatReturnsItsOwnerEndsAtItsNextSuspension) {
    Engine& e = start();
    GameObject* poolObj = GameObject::create("Pool");
    auto* pool = poolObj->addComponent<ObjectPool>();
    pool->registerTemplate("b", [] { return GameObject::create("B"); });
    GameObject* b = pool->spawn("b");
    int counter = 0, steps = 0;
    auto seq = [](ObjectPool* p, GameObject* self, int* ctr, int* st) -> Co {
        CounterGuard g(ctr);
        co_await wait(0.1f);
        // The frame cannot be destroyed while its own code is running, so the stop has to wait for
        // the next co_await. steps therefore reaches 1, never 2, and the guard is still released.
        p->despawn(self);  // stops this very sequence
        ++*st;             // still runs: the sequence ends at its next suspension
        co_await nextFrame();
        ++*st;
    };
    startCoroutine(b, seq(pool, b, &counter, &steps));
    e.stepFrames(20);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(CoroutineRunner::countOwnedBy(b), 0u);
}

TEST_F(EngineTest, CannotStartOnAnInactiveOwner) {
    start();
    GameObject* o = GameObject::create("Off");
    o->setActive(false);
    bool ran = false;
    auto seq = [](bool* r) -> Co {
        *r = true;
        co_return;
    };
    // Calling seq only creates the sequence; its body waits for the runner. That is why a refused
    // start leaves ran false as well as giving an invalid handle.
    EXPECT_FALSE(startCoroutine(o, seq(&ran)).valid());
    EXPECT_FALSE(ran);
}

TEST_F(EngineTest, WaitUntilAndTimeScale) {
    Engine& e = start(50);
    bool flag = false;
    int64_t untilFrame = -1, scaledFrame = -1, realFrame = -1;
    auto until = [](bool* f, int64_t* out) -> Co {
        // Captures the pointer, not the value, so each check sees what the test has since written
        // to flag.
        co_await waitUntil([f] { return *f; });
        *out = Time::frameCount();
    };
    auto real = [](int64_t* out) -> Co {
        co_await waitRealtime(0.1f);
        *out = Time::frameCount();
    };
    startCoroutine(nullptr, until(&flag, &untilFrame));
    Time::setTimeScale(0.5f);
    int64_t t0 = Time::frameCount();
    startCoroutine(nullptr, waitThenMark(0.1f, &scaledFrame));
    startCoroutine(nullptr, real(&realFrame));
    e.stepFrames(4);
    flag = true;
    e.stepFrames(8);
    // flag is set after the fourth step, so the check on the fifth frame is the first to find it
    // true.
    EXPECT_EQ(untilFrame, t0 + 5);
    EXPECT_EQ(realFrame, t0 + 5);     // 0.1 s of real time at 50 fps
    EXPECT_EQ(scaledFrame, t0 + 10);  // game time runs at half speed
    // The scale is static state of Time, not of this test, so it is put back to normal speed.
    Time::setTimeScale(1);
}

TEST_F(EngineTest, InvokeRepeating) {
    Engine& e = start(50);
    int calls = 0;
    // The first number is the delay before the first call, the second the gap between calls. At 50
    // fps, 0.1 s is 5 frames, so the first call is due on the last of the 5 frames stepped next.
    CoHandle h = invokeRepeating(nullptr, 0.1f, 0.2f, [&] { ++calls; });
    e.stepFrames(5);
    EXPECT_EQ(calls, 1);
    e.stepFrames(30);  // 0.7 s in all: at 0.1, 0.3, 0.5, 0.7
    EXPECT_EQ(calls, 4);
    stopCoroutine(h);
    // Another 0.6 s, in which calls at 0.9, 1.1 and 1.3 s would have come without the stop.
    e.stepFrames(30);
    EXPECT_EQ(calls, 4);
}

}  // namespace
}  // namespace hp
