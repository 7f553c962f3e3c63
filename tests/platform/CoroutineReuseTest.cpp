// The sequence runner's reuse: entries of finished sequences serve later starts, frames come back through the
// per-size lists, and the tally of owners lets stopping an object that owns no sequence skip the walk.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/Coroutine.h"
#include "platform/CoroutineRunner.h"
#include "platform/GameObject.h"
#include "platform/SmallBlocks.h"
#include "platform/Time.h"

namespace hp {
namespace {

using test::EngineTest;

Co ticks(int* n, int count) {
    for (int i = 0; i < count; ++i) {
        co_await nextFrame();
        ++*n;
    }
}

// A sequence with a frame too big for the lists (it goes to the heap as before).
Co bigFrame(int* out) {
    std::array<int, 1024> scratch{};
    for (size_t i = 0; i < scratch.size(); ++i) scratch[i] = int(i);
    co_await nextFrame();
    *out = scratch[1023];
}

// A reused entry starts clean: the sequence that had it asked to stop itself, the next one must run on.
TEST_F(EngineTest, ReusedEntriesStartClean) {
    Engine& e = start();
    CoHandle self;
    int after = 0;
    auto stopsItself = [](CoHandle* h, int* a) -> Co {
        co_await nextFrame();
        stopCoroutine(*h);  // asked while running: it ends at its next suspension
        co_await nextFrame();
        ++*a;
    };
    self = startCoroutine(nullptr, stopsItself(&self, &after));
    e.stepFrames(3);
    EXPECT_FALSE(isCoroutineRunning(self));
    EXPECT_EQ(after, 0);
    int n = 0;
    CoHandle next = startCoroutine(nullptr, ticks(&n, 4));
    EXPECT_NE(next.id, self.id);
    e.stepFrames(2);
    EXPECT_TRUE(isCoroutineRunning(next));
    stopCoroutine(self);  // the old handle does not reach the new sequence
    EXPECT_TRUE(isCoroutineRunning(next));
    e.stepFrames(3);
    EXPECT_EQ(n, 4);
    EXPECT_FALSE(isCoroutineRunning(next));
}

// Many starts and ends in turn, with frames of several sizes and one too big for the lists: every sequence
// runs to its end, its locals' destructors run, and frames of the same size are handed out again.
TEST_F(EngineTest, FramesComeBackForTheNextSequences) {
    Engine& e = start();
    int n = 0, big = 0;
    auto round = [&] {
        startCoroutine(nullptr, ticks(&n, 2));
        invokeAfter(nullptr, 0.02f, [&n] { ++n; });
        e.stepFrames(3);
    };
    round();
    const size_t kept = SmallBlocks::kept();
    // (With AddressSanitizer no block is kept: every one goes back to the heap.)
    EXPECT_GE(kept, HEXPOP_SMALL_BLOCKS_KEPT ? 2u : 0u) << "both frames were given back";
    for (int i = 1; i < 50; ++i) round();
    EXPECT_EQ(n, 50 * 3);
    EXPECT_EQ(SmallBlocks::kept(), kept) << "the same frames served every round";
    startCoroutine(nullptr, bigFrame(&big));
    e.stepFrames(2);
    EXPECT_EQ(big, 1023);
    EXPECT_EQ(SmallBlocks::kept(), kept) << "a big frame is not kept";
    EXPECT_EQ(CoroutineRunner::count(), 0u);
}

// Stopping by owner with enough owners that several share a slot of the tally: exactly the stopped owners'
// sequences end, also those of an owner whose first sequence ended before and that started a new one.
TEST_F(EngineTest, StopOwnerWithSharedTallySlots) {
    Engine& e = start();
    std::vector<GameObject*> objs;
    for (int i = 0; i < 1200; ++i) objs.push_back(GameObject::create("O"));
    std::vector<int> n(objs.size(), 0);
    for (size_t i = 0; i < objs.size(); i += 2) startCoroutine(objs[i], ticks(&n[i], 1000));
    startCoroutine(objs[1], ticks(&n[1], 1));  // ends on the next frame and is swept
    e.stepFrames(2);
    EXPECT_EQ(CoroutineRunner::countOwnedBy(objs[1]), 0u);
    startCoroutine(objs[1], ticks(&n[1], 1000));
    for (size_t i = 0; i < objs.size(); i += 4) stopAllCoroutines(objs[i]);
    for (size_t i = 3; i < objs.size(); i += 2) stopAllCoroutines(objs[i]);  // owners of nothing
    stopAllCoroutines(objs[1]);
    const std::vector<int> before = n;
    e.step();
    for (size_t i = 0; i < objs.size(); ++i) {
        const bool runs = i % 2 == 0 && i % 4 != 0;
        EXPECT_EQ(n[i], before[i] + (runs ? 1 : 0)) << i;
        EXPECT_EQ(CoroutineRunner::countOwnedBy(objs[i]), runs ? 1u : 0u) << i;
    }
    // Destroying an owner still ends its sequence through the same check.
    GameObject::Destroy(objs[2]);
    e.step();
    EXPECT_EQ(CoroutineRunner::countOwnedBy(objs[6]), 1u);
    EXPECT_EQ(CoroutineRunner::count(), objs.size() / 4 - 1);
}

}  // namespace
}  // namespace hp
