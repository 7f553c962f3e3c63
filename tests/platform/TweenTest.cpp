// Tweens: easing curves, timing, loops, sequences, speed-based durations and lifetime.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/Tween.h"

namespace hp {
namespace {

using test::EngineTest;

// Checks the easing curves as plain functions, then whole tweens against an engine stepped frame
// by frame. The frame rate passed to start() fixes how much time a step adds, so expected values
// follow from counting frames. Lambdas given to the tweens write into local variables or call
// lists, which the tests read between steps. A tween first advances on the step after it was made,
// and the frame counts below depend on that. Later tests cover sequences, ending tweens by handle,
// target or subtree, and time scaling.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Needs no engine: evaluateEase is called directly with a curve and a progress.
class EaseCurves : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurves, MatchPennerFormulas) {
    const EaseCase c = GetParam();
    EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 1e-4f) << "t=" << c.t;
}

// Reference values worked out from the published formulas.
INSTANTIATE_TEST_SUITE_P(
    Table, EaseCurves,
    ::testing::Values(
        EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InQuad, 0.5f, 0.25f}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},
        EaseCase{Ease::OutQuad, 0.25f, 0.4375f}, EaseCase{Ease::InOutSine, 0.25f, 0.1464466f},
        EaseCase{Ease::InOutSine, 0.5f, 0.5f}, EaseCase{Ease::InOutSine, 0.75f, 0.8535534f},
        EaseCase{Ease::OutBack, 0.5f, 1.0876975f}, EaseCase{Ease::OutBack, 0.8f, 1.0464506f},
        EaseCase{Ease::InBack, 0.5f, -0.0876975f}, EaseCase{Ease::InBack, 0.2f, -0.0464506f},
        EaseCase{Ease::OutBounce, 0.2f, 0.3025f}, EaseCase{Ease::OutBounce, 0.5f, 0.765625f},
        EaseCase{Ease::OutBounce, 0.8f, 0.94f}, EaseCase{Ease::OutBounce, 0.95f, 0.9845313f},
        EaseCase{Ease::InElastic, 0.5f, -0.015625f}, EaseCase{Ease::InElastic, 0.9f, -0.25f},
        EaseCase{Ease::InElastic, 0.2f, -0.0019531f}),
    [](const auto& info) { return "curve" + std::to_string(int(info.param.ease)) + "_at" + std::to_string(info.index); });

// The loop goes through the numeric values from 0 to InOutElastic. A curve numbered after that one
// would not be tried here.
TEST(EaseEnds, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i <= int(Ease::InOutElastic); ++i) {
        Ease e = Ease(i);
        EXPECT_NEAR(evaluateEase(e, 0), 0, 1e-5f) << i;
        EXPECT_NEAR(evaluateEase(e, 1), 1, 1e-5f) << i;
        // A progress beyond 1 must give the end value, so a frame that overshoots the duration
        // does not push the result past its target.
        EXPECT_NEAR(evaluateEase(e, 2), 1, 1e-5f) << "clamped " << i;
    }
}

// At 60 frames per second 0.1 s is six frames. The tween must still be active after the fifth and
// end on the sixth, neither a frame early nor late.
TEST_F(EngineTest, TweenCompletesOnTheFrameItsTimeIsUp) {
    Engine& e = start(60);
    float v = 0;
    int completions = 0;
    int64_t doneFrame = -1;
    Tween t = Tweens::to(0.0f, 10.0f, 0.1f, [&](float x) { v = x; }).setEase(Ease::Linear).onComplete([&] {
        ++completions;
        doneFrame = Time::frameCount();
    });
    int64_t made = Time::frameCount();
    e.step();
    EXPECT_NEAR(v, 10.0f / 6, 1e-3f);  // advances from the frame after it was made
    e.stepFrames(4);
    EXPECT_TRUE(t.isActive());
    e.step();
    EXPECT_EQ(doneFrame, made + 6);
    EXPECT_FLOAT_EQ(v, 10.0f);
    // Further frames must not run the completion callback again.
    e.stepFrames(5);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.isActive());
    t.kill();  // harmless on a finished tween
    // Settings on the handle of a finished tween are accepted and have no effect, so callers may
    // keep a handle without checking it first.
    t.setEase(Ease::InQuad).setLoops(3);
}

// Tweens made, completed and killed from another tween's callbacks: the
// others keep their order, a new one first moves on the next frame, a killed
// one stops at once and the list forgets only the ones that are over.
TEST_F(EngineTest, TweensMadeAndKilledDuringTheUpdate) {
    Engine& e = start(60);
    std::vector<std::string> order;
    // Declared before the first tween because its callback captures both by reference. One is
    // assigned only further down, the other inside the callback itself.
    Tween later, made;
    float madeValue = -1;
    // Made first, so its callback runs before the others have their turn in the same frame. A
    // delay of 0.05 s is over on the third frame at 60 fps.
    Tween first = Tweens::delay(0.05f).onComplete([&] {
        order.push_back("first.complete");
        // This ends a tween further down the list while the list is being walked. The walk must
        // skip it and still reach the last one.
        later.kill();
        made = Tweens::to(0.0f, 1.0f, 0.1f, [&](float v) { madeValue = v; }).setEase(Ease::Linear);
    });
    Tween middle = Tweens::delay(1.0f).onUpdate([&] { order.push_back("middle"); });
    later = Tweens::delay(1.0f).onUpdate([&] { order.push_back("later"); });
    Tween last = Tweens::delay(1.0f).onUpdate([&] { order.push_back("last"); });
    EXPECT_EQ(Tweens::count(), 4u);
    e.stepFrames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"middle", "later", "last", "middle", "later", "last"}));
    order.clear();
    e.stepFrames(1);  // the third frame: first is over
    EXPECT_EQ(order, (std::vector<std::string>{"first.complete", "middle", "last"})) << "killed before its turn";
    EXPECT_FALSE(first.isActive());
    EXPECT_FALSE(later.isActive());
    EXPECT_TRUE(made.isActive());
    // The start value -1 lies outside the tween's range of 0 to 1, so it shows that the setter has
    // not run yet.
    EXPECT_EQ(madeValue, -1.0f) << "made during the update: moves from the next frame";
    // The three are middle, last and the one made in the callback; first and later are gone.
    EXPECT_EQ(Tweens::count(), 3u);
    order.clear();
    e.step();
    EXPECT_EQ(order, (std::vector<std::string>{"middle", "last"}));
    EXPECT_NEAR(madeValue, 1.0f / 6, 1e-4f);
    // With the step before, this makes seven frames for a tween of six, so it has ended exactly on
    // its end value.
    e.stepFrames(6);
    EXPECT_FALSE(made.isActive());
    EXPECT_EQ(madeValue, 1.0f);
    EXPECT_EQ(Tweens::count(), 2u);
    middle.kill();
    last.kill();
    e.step();
    EXPECT_EQ(Tweens::count(), 0u);
}

// At 50 fps a frame is 0.02 s, so the delay takes five frames and the move five more.
TEST_F(EngineTest, DelayAndStartValueReadWhenTheTweenStarts) {
    Engine& e = start(50);
    GameObject* o = GameObject::create("O");
    Tweens::localMoveX(&o->transform(), 5.0f, 0.1f).setEase(Ease::Linear).setDelay(0.1f);
    e.stepFrames(2);
    o->transform().setLocalPosition({3, 0});  // moved during the delay: the tween starts from here
    e.stepFrames(3);
    EXPECT_FLOAT_EQ(o->transform().localPosition().x, 3.0f);  // frame 5: delay just over, progress 0
    e.stepFrames(3);
    // 0.6 of the way from 3 to 5 is 4.2. Had the start been read when the tween was made, at x =
    // 0, this would be 3.
    EXPECT_NEAR(o->transform().localPosition().x, 4.2f, 1e-4f);  // 0.06 s of 0.1
    e.stepFrames(2);
    EXPECT_FLOAT_EQ(o->transform().localPosition().x, 5.0f);
}

struct LoopCase {
    // The number of runs, counting the first; a negative number repeats forever.
    int loops;
    LoopType type;
    std::vector<float> values;  // after each frame at 10 fps, tween 0 -> 1 over 0.25 s, linear
    int completions;
};

class Loops : public EngineTest, public ::testing::WithParamInterface<LoopCase> {};

// One run lasts two and a half frames, so runs end between frames and the time left over must
// carry on into the next. On frame 3, at 0.3 s, the second run is 0.05 s old: 0.2 with Restart, or
// 1 - 0.2 = 0.8 with Yoyo.
TEST_P(Loops, RestartAndYoyo) {
    const LoopCase& c = GetParam();
    Engine& e = start(10);
    float v = -1;
    int steps = 0, completions = 0;
    Tweens::to(0.0f, 1.0f, 0.25f, [&](float x) { v = x; })
        .setEase(Ease::Linear)
        .setLoops(c.loops, c.type)
        .onStepComplete([&] { ++steps; })
        .onComplete([&] { ++completions; });
    for (size_t i = 0; i < c.values.size(); ++i) {
        e.step();
        EXPECT_NEAR(v, c.values[i], 1e-4f) << "frame " << i + 1;
    }
    EXPECT_EQ(completions, c.completions);
    // The step callback runs at the end of each run, the last included. An endless tween has no
    // total to compare with, so it is left out.
    if (c.loops > 0) {
        EXPECT_EQ(steps, c.loops);
    }
}

// The tables with a fixed number of loops go past or up to the end, to show the resting value. Two
// yoyo runs finish back at 0 and three finish at 1. The endless one is still moving at 0.8 where
// the three-run one has stopped.
INSTANTIATE_TEST_SUITE_P(Cases, Loops,
                         ::testing::Values(LoopCase{1, LoopType::Restart, {0.4f, 0.8f, 1.0f, 1.0f}, 1},
                                           LoopCase{2, LoopType::Restart, {0.4f, 0.8f, 0.2f, 0.6f, 1.0f, 1.0f}, 1},
                                           LoopCase{2, LoopType::Yoyo, {0.4f, 0.8f, 0.8f, 0.4f, 0.0f, 0.0f}, 1},
                                           LoopCase{3, LoopType::Yoyo, {0.4f, 0.8f, 0.8f, 0.4f, 0.0f, 0.4f, 0.8f, 1.0f}, 1},
                                           LoopCase{-1, LoopType::Yoyo, {0.4f, 0.8f, 0.8f, 0.4f, 0.0f, 0.4f, 0.8f, 0.8f}, 0}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // minus sign of an endless loop count has to be spelled as a word.
                             return std::string(info.param.type == LoopType::Yoyo ? "yoyo" : "restart") + "_x" +
                                    (info.param.loops < 0 ? std::string("forever") : std::to_string(info.param.loops));
                         });

TEST_F(EngineTest, SpeedBasedDurationComesFromTheDistance) {
    Engine& e = start(50);
    GameObject* o = GameObject::create("O");
    o->transform().setPosition({1, 0});
    bool done = false;
    Tween t = Tweens::move(&o->transform(), {1, 2}, 10.0f)  // 10 units per second over 2 units: 0.2 s
                  .setSpeedBased()
                  .setEase(Ease::Linear)
                  .onComplete([&] { done = true; });
    e.stepFrames(5);
    EXPECT_NEAR(o->transform().position().y, 1.0f, 1e-4f);
    // Read after the tween has started, when the distance is known: 2 units at 10 per second give
    // 0.2 s. The 10 passed above is a speed, not a duration.
    EXPECT_NEAR(t.duration(), 0.2f, 1e-5f);
    // Nine of the ten frames have passed here, so completion has to wait for the next step.
    e.stepFrames(4);
    EXPECT_FALSE(done);
    e.step();
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(o->transform().position().y, 2.0f);
}

TEST_F(EngineTest, SpinForeverAtADegreeSpeed) {
    Engine& e = start(50);
    GameObject* o = GameObject::create("Blade");
    // The target has to stay 360: reduced to 0 it would leave no distance to turn. One turn takes
    // 360 / 1600 = 0.225 s, which ends inside a frame, so the time left over must go into the next
    // turn for the angle to come out at 280.
    Tweens::localRotate(&o->transform(), 360, 1600).setSpeedBased().setEase(Ease::Linear).setLoops(-1);
    e.stepFrames(10);  // 0.2 s at 1600 degrees per second = 320 degrees
    EXPECT_NEAR(o->transform().localRotation(), 320, 0.05f);
    e.stepFrames(10);  // 640 = one turn + 280
    EXPECT_NEAR(o->transform().localRotation(), 280, 0.05f);
}

// Timeline in seconds: a runs from 0 to 0.2, b is joined at 0 and runs to 0.4, the callback sits
// at 0.4, the interval ends at 0.6 and c ends at 0.7. What is appended after a join follows the
// longer tween.
TEST_F(EngineTest, SequencePlacesTweensAndCallbacks) {
    Engine& e = start(10);
    float a = 0, b = 0, c = 0;
    std::vector<std::string> calls;
    Sequence s = Tweens::sequence();
    s.append(Tweens::to(0.0f, 1.0f, 0.2f, [&](float x) { a = x; }).setEase(Ease::Linear))
        .join(Tweens::to(0.0f, 2.0f, 0.4f, [&](float x) { b = x; }).setEase(Ease::Linear))
        .appendCallback([&] { calls.push_back("after join at " + std::to_string(Time::frameCount())); })
        .appendInterval(0.2f)
        .append(Tweens::to(0.0f, 3.0f, 0.1f, [&](float x) { c = x; }).setEase(Ease::Linear))
        .insertCallback(0.1f, [&] { calls.push_back("at 0.1 on " + std::to_string(Time::frameCount())); });
    s.onComplete([&] { calls.push_back("done on " + std::to_string(Time::frameCount())); });
    EXPECT_FLOAT_EQ(s.duration(), 0.7f);
    e.step();
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    // A quarter of b's 0.4 s has passed, and a quarter of 2 is 0.5.
    EXPECT_NEAR(b, 0.5f, 1e-4f);
    e.stepFrames(3);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 2.0f, 1e-4f);
    EXPECT_EQ(c, 0.0f);
    // At 0.6 s the interval is just over and c has made no progress yet.
    e.stepFrames(2);
    EXPECT_EQ(c, 0.0f);  // the interval
    e.step();
    EXPECT_FLOAT_EQ(c, 3.0f);
    e.stepFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"at 0.1 on 1", "after join at 4", "done on 7"}));
    EXPECT_FALSE(s.isActive());
}

TEST_F(EngineTest, YoyoSequenceWithHold) {
    // The blink: fade out and back over 0.25 s each way, then hold 3 s, forever.
    Engine& e = start(20);
    GameObject* o = GameObject::create("Avatar");
    auto* sr = o->addComponent<SpriteRenderer>();
    Sequence s = Tweens::sequence();
    s.append(Tweens::fade(sr, 0.0f, 0.25f).setEase(Ease::Linear)).appendInterval(3.0f);
    // Yoyo plays the whole sequence backwards, interval included. The two holds therefore meet,
    // and the sprite stays invisible from 0.25 s to 6.25 s. The target ties the sequence to the
    // object, which ends it when the object is destroyed below.
    s.setLoops(-1, LoopType::Yoyo).setTarget(o);
    e.stepFrames(5);
    EXPECT_NEAR(sr->color.a, 0.0f, 1e-4f);
    e.stepFrames(60);  // the hold (3.25 s in)
    EXPECT_NEAR(sr->color.a, 0.0f, 1e-4f);
    e.stepFrames(60);  // the same hold backwards (6.25 s in)
    EXPECT_NEAR(sr->color.a, 0.0f, 1e-4f);
    e.stepFrames(5);  // 6.5 s in: faded back to full alpha
    EXPECT_NEAR(sr->color.a, 1.0f, 1e-4f);
    GameObject::Destroy(o);
    e.step();
    EXPECT_FALSE(s.isActive());
    EXPECT_EQ(Tweens::count(), 0u);
}

// One way of treating a spawned object while tweens run on it and on its child, with the outcome
// expected for both tweens.
struct LifeCase {
    const char* what;
    std::function<void(GameObject*, ObjectPool*, Tween&)> act;
    bool endsEarly;
};

class TweenLifetime : public EngineTest, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(TweenLifetime, TweensDieWithTheirTarget) {
    const LifeCase& c = GetParam();
    Engine& e = start();
    GameObject* poolObj = GameObject::create("Pool");
    auto* pool = poolObj->addComponent<ObjectPool>();
    // The child gives the test a second target, so ending the ball's tweens must also reach the
    // object below it.
    pool->registerTemplate("ball", [] {
        GameObject* o = GameObject::create("Ball");
        GameObject::create("Avatar", &o->transform());
        return o;
    });
    GameObject* ball = pool->spawn("ball");
    Transform* avatar = ball->transform().child(0);
    bool completed = false;
    // Loops forever, so finding it inactive later means that the action ended it.
    Tween pulse = Tweens::scale(avatar, 1.1f, 0.3f).setLoops(-1, LoopType::Yoyo);
    Tween move = Tweens::localMoveY(&ball->transform(), 2.0f, 0.5f).onComplete([&] { completed = true; });
    e.stepFrames(3);
    // Acts while both tweens are under way. The 60 frames after it are enough for an untouched
    // move to complete.
    c.act(ball, pool, move);
    e.stepFrames(60);
    EXPECT_EQ(!pulse.isActive(), c.endsEarly) << c.what;
    // A tween cut short by its target must not report completion.
    EXPECT_EQ(completed, !c.endsEarly) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TweenLifetime,
    ::testing::Values(LifeCase{"untouched", [](GameObject*, ObjectPool*, Tween&) {}, false},
                      LifeCase{"destroyed", [](GameObject* b, ObjectPool*, Tween&) { GameObject::Destroy(b); }, true},
                      LifeCase{"back in the pool", [](GameObject* b, ObjectPool* p, Tween&) { p->despawn(b); }, true},
                      LifeCase{"killed by target",
                               [](GameObject* b, ObjectPool*, Tween&) {
                                   // The pulse has the child as its target and the move has the
                                   // ball, so this case kills by both.
                                   Tweens::kill(b);
                                   Tweens::kill(b->transform().child(0)->gameObject());
                               },
                               true}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Ending a subtree's tweens ends those of the object and of every object below it (inactive ones too), and
// no others: not its parent's, not its sibling's.
TEST_F(EngineTest, KillTreeEndsTheSubtreesTweensOnly) {
    Engine& e = start();
    GameObject* parent = GameObject::create("Parent");
    GameObject* root = GameObject::create("Root", &parent->transform());
    GameObject* child = GameObject::create("Child", &root->transform());
    GameObject* deep = GameObject::create("Deep", &child->transform());
    GameObject* hidden = GameObject::create("Hidden", &root->transform());
    hidden->setActive(false);
    GameObject* sibling = GameObject::create("Sibling", &parent->transform());
    std::vector<Tween> inside, outside;
    for (GameObject* o : {root, child, deep, hidden}) inside.push_back(Tweens::localMoveY(&o->transform(), 2.0f, 1.0f));
    inside.push_back(Tweens::scale(&deep->transform(), 2.0f, 1.0f));
    for (GameObject* o : {parent, sibling}) outside.push_back(Tweens::localMoveY(&o->transform(), 2.0f, 1.0f));
    e.stepFrames(2);
    // The result counts tweens, not objects: four moves and one scale make 5 for four objects,
    // since Deep has two.
    EXPECT_EQ(Tweens::killTree(root), int(inside.size()));
    for (const Tween& t : inside) EXPECT_FALSE(t.isActive());
    for (const Tween& t : outside) EXPECT_TRUE(t.isActive());
    // No frame has run since the first call, so tweens already killed must not be counted a second
    // time.
    EXPECT_EQ(Tweens::killTree(root), 0);
}

TEST_F(EngineTest, KillByHandleWithAndWithoutCompleting) {
    Engine& e = start();
    float v = 0;
    int completes = 0, kills = 0;
    Tween a = Tweens::to(0.0f, 4.0f, 1.0f, [&](float x) { v = x; }).onComplete([&] { ++completes; }).onKill([&] { ++kills; });
    e.stepFrames(3);
    // Killing with true first puts the end value in place and runs the completion callback; the
    // kill callback runs as well, once.
    a.kill(true);
    EXPECT_FLOAT_EQ(v, 4.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    Tween b = Tweens::to(0.0f, 4.0f, 1.0f, [&](float x) { v = x; }).onComplete([&] { ++completes; });
    e.stepFrames(3);
    // A plain kill leaves the value where the last frame put it, and the completion count stays at
    // the 1 from the first tween.
    float before = v;
    b.kill();
    e.stepFrames(3);
    EXPECT_EQ(v, before);
    EXPECT_EQ(completes, 1);
}

TEST_F(EngineTest, UnscaledTweensIgnoreTheTimeScale) {
    Engine& e = start(10);
    float scaled = 0, unscaled = 0;
    Tweens::to(0.0f, 1.0f, 1.0f, [&](float x) { scaled = x; }).setEase(Ease::Linear);
    Tweens::to(0.0f, 1.0f, 1.0f, [&](float x) { unscaled = x; }).setEase(Ease::Linear).setUnscaled();
    // Set after both tweens were made, so it is read as they advance. Five frames at 10 fps give
    // the unscaled one 0.5 s and the other no time.
    Time::setTimeScale(0);
    e.stepFrames(5);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
}

TEST_F(EngineTest, JumpAndShakeEndWhereTheyShould) {
    Engine& e = start(50);
    GameObject* o = GameObject::create("O");
    // The hop changes the position and the shake the scale, so both can run on one transform
    // without disturbing each other.
    Tweens::localJump(&o->transform(), {2, 0}, 1.0f, 1, 0.2f).setEase(Ease::Linear);
    Tweens::shakeScale(&o->transform(), 0.2f, 0.3f);
    e.stepFrames(5);  // half-way: the top of the hop
    EXPECT_NEAR(o->transform().localPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(o->transform().localPosition().y, 1.0f, 1e-4f);
    // Ten frames make 0.2 s. The hop must land on its target, and the shake must leave the scale
    // exactly where it began.
    e.stepFrames(5);
    EXPECT_NEAR(o->transform().localPosition().y, 0.0f, 1e-5f);
    EXPECT_NEAR(o->transform().localPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(o->transform().localScale().x, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace hp
