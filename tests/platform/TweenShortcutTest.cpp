// The tween list's shortcuts: one-run tweens placed by the short path, handles found by id after sweeps, the
// tally of targets that lets kills of untweened objects skip the walk, and the sweep that runs only after an end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/SmallBlocks.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/TweenCore.h"
#include "platform/Tweens.h"

namespace hp {
namespace {

using test::EngineTest;

struct RunCase {
    Ease ease;
    float duration;
    float delay;
    double fps;
};

class OneRun : public EngineTest, public ::testing::WithParamInterface<RunCase> {};

// A tween of one run and the first run of the same tween set to two loops get the very same values on every
// frame (the two go through different paths), and the one-run tween ends on its end value.
TEST_P(OneRun, SameValuesAsTheFirstLoopOfALoopingTween) {
    const RunCase c = GetParam();
    Engine& e = start(c.fps);
    e.stepFrames(5);  // start where the clock has run a while
    std::vector<float> once, looped;
    Tweens::to(-3.0f, 7.25f, c.duration, [&](float v) { once.push_back(v); }).setEase(c.ease).setDelay(c.delay);
    Tweens::to(-3.0f, 7.25f, c.duration, [&](float v) { looped.push_back(v); })
        .setEase(c.ease)
        .setDelay(c.delay)
        .setLoops(2);
    e.stepFrames(int(c.fps * (c.delay + c.duration)) + 3);
    ASSERT_GE(once.size(), 3u);
    ASSERT_GE(looped.size(), once.size());
    for (size_t i = 0; i + 1 < once.size(); ++i) EXPECT_EQ(once[i], looped[i]) << "frame " << i;
    EXPECT_EQ(once.back(), 7.25f);
}

INSTANTIATE_TEST_SUITE_P(Cases, OneRun,
                         ::testing::Values(RunCase{Ease::OutQuad, 0.37f, 0.0f, 60}, RunCase{Ease::Linear, 0.4f, 0.1f, 60},
                                           RunCase{Ease::InOutSine, 0.25f, 0.05f, 50},
                                           RunCase{Ease::OutBack, 1.0f, 0.0f, 30}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// Handles still reach their own tween after others before and after them ended and were swept; a handle of a
// swept tween does nothing.
TEST_F(EngineTest, HandlesFindTheirTweensAfterSweeps) {
    Engine& e = start();
    std::vector<float> v(6, 0.0f);
    std::vector<Tween> t;
    for (size_t i = 0; i < v.size(); ++i) {
        const float len = i % 2 ? 0.05f : 10.0f;  // the odd ones end after three frames
        t.push_back(Tweens::to(0.0f, 1.0f, len, [&v, i](float x) { v[i] = x; }).setEase(Ease::Linear));
    }
    e.stepFrames(5);
    for (size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i].isActive(), i % 2 == 0) << i;
    EXPECT_EQ(TweenCore::all().size(), 3u) << "the ended ones are no longer listed";
    // Settings reach the right tween: the middle one is paused, the last one is completed at once.
    t[2].pause();
    t[4].complete();
    t[1].pause();  // swept: nothing happens
    t[3].kill(true);
    const float held = v[2];
    e.stepFrames(3);
    EXPECT_EQ(v[2], held);
    EXPECT_EQ(v[4], 1.0f);
    EXPECT_FALSE(t[4].isActive());
    EXPECT_GT(v[0], held);
    EXPECT_TRUE(t[0].isPlaying());
    EXPECT_FALSE(t[2].isPlaying());
    EXPECT_EQ(v[1], 1.0f);
    EXPECT_EQ(v[3], 1.0f);
}

// A tween ended by its handle between frames is dropped from the list on the next update, like one that completes.
TEST_F(EngineTest, TweensKilledBetweenFramesAreSwept) {
    Engine& e = start();
    float x = 0;
    Tween a = Tweens::to(0.0f, 1.0f, 5.0f, [&](float v) { x = v; });
    Tween b = Tweens::to(0.0f, 1.0f, 5.0f, [&](float v) { x = v; });
    e.stepFrames(2);
    EXPECT_EQ(TweenCore::all().size(), 2u);
    e.stepFrames(2);
    EXPECT_EQ(TweenCore::all().size(), 2u) << "nothing ended: both stay";
    a.kill();
    e.step();
    ASSERT_EQ(TweenCore::all().size(), 1u);
    EXPECT_EQ(TweenCore::all()[0]->id, b.id());
    b.kill();
    e.step();
    EXPECT_TRUE(TweenCore::all().empty());
}

// Kills by target follow every change of a tween's target (set, moved to another object, cleared) and the
// tweens leaving the list, with enough objects that several share a slot of the tally.
TEST_F(EngineTest, KillsByTargetFollowTargetChanges) {
    Engine& e = start();
    std::vector<GameObject*> objs;
    for (int i = 0; i < 1200; ++i) objs.push_back(GameObject::create("O"));
    float sink = 0;
    auto make = [&](GameObject* target) {
        return Tweens::to(0.0f, 1.0f, 10.0f, [&](float v) { sink = v; }).setTarget(target);
    };
    std::vector<Tween> tweens;
    for (size_t i = 0; i < objs.size(); i += 3) tweens.push_back(make(objs[i]));
    e.step();
    // Objects without a tween: nothing to kill, even where their slot is shared with a tweened object.
    for (size_t i = 1; i < objs.size(); i += 3) {
        EXPECT_FALSE(Tweens::isTweening(objs[i])) << i;
        EXPECT_EQ(Tweens::kill(objs[i]), 0) << i;
    }
    // Moved to another object: the old target no longer has it, the new one does.
    Tween moved = tweens[10];
    moved.setTarget(objs[31]);
    EXPECT_FALSE(Tweens::isTweening(objs[30]));
    EXPECT_TRUE(Tweens::isTweening(objs[31]));
    EXPECT_EQ(Tweens::kill(objs[30]), 0);
    EXPECT_EQ(Tweens::kill(objs[31]), 1);
    EXPECT_FALSE(moved.isActive());
    // Cleared: no object has it.
    Tween cleared = tweens[11];
    cleared.setTarget(nullptr);
    EXPECT_EQ(Tweens::kill(objs[33]), 0);
    EXPECT_TRUE(cleared.isActive());
    // Every other tween is still found through its target.
    for (size_t k = 0; k < tweens.size(); ++k) {
        if (k == 10 || k == 11) continue;
        EXPECT_EQ(Tweens::kill(objs[3 * k]), 1) << k;
    }
    e.step();
    // After the sweep only the cleared tween is listed; a new tween of a swept tween's target is found again.
    EXPECT_EQ(TweenCore::all().size(), 1u);
    Tween again = make(objs[0]);
    EXPECT_TRUE(Tweens::isTweening(objs[0]));
    EXPECT_EQ(Tweens::killTree(objs[0]), 1);
    EXPECT_FALSE(again.isActive());
}

// A subtree whose objects have no tween of their own is left alone, also when a tween elsewhere is listed; a
// tween whose target was set to an object of the subtree after it was made ends with the subtree.
TEST_F(EngineTest, KillTreeFollowsTargetsSetLater) {
    Engine& e = start();
    GameObject* root = GameObject::create("Root");
    GameObject* child = GameObject::create("Child", &root->transform());
    GameObject* other = GameObject::create("Other");
    float sink = 0;
    Tween elsewhere = Tweens::localMoveY(&other->transform(), 3.0f, 2.0f);
    Tween free = Tweens::to(0.0f, 1.0f, 2.0f, [&](float v) { sink = v; });
    e.step();
    EXPECT_EQ(Tweens::killTree(root), 0);
    free.setTarget(child);
    EXPECT_EQ(Tweens::killTree(root), 1);
    EXPECT_FALSE(free.isActive());
    EXPECT_TRUE(elsewhere.isActive());
}

// Tweens and drivers made and dropped round after round reuse the same memory; what a finished tween's
// callbacks hold is let go at the end of the update it finished in, not before (busy tokens rely on it).
TEST_F(EngineTest, TweenMemoryIsReusedAndCallbacksLetGoAtTheSweep) {
    Engine& e = start();
    GameObject* o = GameObject::create("O");
    auto token = std::make_shared<int>(0);
    long heldInCallback = 0;
    auto round = [&] {
        Tweens::localMoveY(&o->transform(), 1.0f, 0.05f).onComplete([token, &heldInCallback] {
            heldInCallback = token.use_count();
        });
        Tweens::to(0.0f, 1.0f, 0.05f, [](float) {}).setEase(Ease::Linear);
        Tweens::sequence().append(Tweens::scale(&o->transform(), 2.0f, 0.02f)).appendInterval(0.01f);
        e.stepFrames(4);
    };
    round();
    EXPECT_EQ(heldInCallback, 3) << "held by the test, the tween and the copy that runs";
    EXPECT_EQ(token.use_count(), 1) << "let go at the sweep";
    const size_t kept = SmallBlocks::kept();
    for (int i = 0; i < 30; ++i) round();
    EXPECT_EQ(SmallBlocks::kept(), kept);
    EXPECT_TRUE(TweenCore::all().empty());
}

}  // namespace
}  // namespace hp
