// The character animation runtime: end listeners, queue order, loops, delays,
// cross-fades and picture swaps, on a tiny rig.
#include <gtest/gtest.h>

#include "WorldTestSupport.h"
#include "platform/Log.h"
#include "platform/world/CharacterAnimator.h"

namespace hp::test {
namespace {

// Drives a CharacterAnimator by hand: no engine frames run, and time passes only through
// advance(), which run() calls in small steps. SetUp builds a one-part figure with two clips that
// touch different channels, so the arm's rotation and height show which clip is posing it. The
// tests start or queue clips, run some seconds, then check the pose, the current name or what the
// listeners recorded.
class CharacterAnimatorTest : public WorldFixture {
protected:
    void SetUp() override {
        Log::setStderr(false);
        GameObject* o = make("figure", {0, 0});
        anim = o->addComponent<CharacterAnimator>();
        CharacterRig rig;
        rig.parts.push_back({"arm", "", "", {1, 0}, 0, {1, 1}, {1, 1}, {0.5f, 0.5f}, 0});
        anim->setRig(rig);
        // "swing" turns the arm to 90 degrees over 1 s; "lift" moves it up by 2 over 0.5 s.
        anim->addClip({"swing", 1.0f, {{"arm", {{0, {}, 0}, {1.0f, {}, 90}}}}, {}});
        // The last list is a picture key: 0.25 s into the clip the arm's picture changes.
        anim->addClip({"lift", 0.5f, {{"arm", {{0, {}, 0}, {0.5f, {0, 2}, 0}}}}, {{0.25f, "arm", "Pictures/x"}}});
    }
    float armRotation() { return anim->part("arm")->transform().localRotation(); }
    float armY() { return anim->part("arm")->transform().localPosition().y; }
    void run(float seconds, float step = 0.05f) {
        // The small slack stops float error in the summed steps from adding an extra one: 0.5 s is
        // 10 steps of 0.05.
        for (float t = 0; t < seconds - 1e-4f; t += step) anim->advance(step);
    }
    CharacterAnimator* anim = nullptr;
};

TEST_F(CharacterAnimatorTest, OneShotCallsCompleteOnceAndHoldsItsLastPose) {
    int completes = 0, ends = 0;
    auto e = anim->setAnimation(0, "swing", false);
    ASSERT_NE(e, nullptr);
    e->onComplete = [&] { ++completes; };
    e->onEnd = [&] { ++ends; };
    run(0.5f);
    EXPECT_NEAR(armRotation(), 45.0f, 1.0f);
    run(1.5f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(ends, 0) << "still the current animation, holding its end";
    EXPECT_NEAR(armRotation(), 90.0f, 1e-3f);
    // onEnd fires inside this call, and the new clip's first pose is applied too, since both are
    // checked with no advance() in between.
    anim->setAnimation(0, "lift", false);
    EXPECT_EQ(ends, 1) << "replaced";
    EXPECT_NEAR(armRotation(), 0.0f, 1e-3f);
}

TEST_F(CharacterAnimatorTest, LoopCompletesEveryCycleAndNeverEnds) {
    int completes = 0;
    anim->setAnimation(0, "lift", true)->onComplete = [&] { ++completes; };
    // Cycles end at 0.5, 1.0 and 1.5 s; the spare 0.1 s keeps rounding from losing the third.
    run(1.6f);
    EXPECT_EQ(completes, 3);
    EXPECT_EQ(anim->currentName(0), "lift");
}

TEST_F(CharacterAnimatorTest, QueuedAnimationsFollowInOrderAfterTheirDelays) {
    std::vector<std::string> order;
    auto first = anim->setAnimation(0, "lift", false);
    first->onEnd = [&] { order.push_back("lift ended"); };
    auto second = anim->addAnimation(0, "swing", false, 0.2f);
    second->onComplete = [&] { order.push_back("swing done"); };
    auto third = anim->addAnimation(0, "lift", true);
    third->onComplete = [&] { order.push_back("lift again"); };
    // The delay counts from the end of "lift": it ends at 0.5 s, "swing" starts at 0.7 s and
    // completes near 1.7 s. In the gap currentName() already gives "swing", but onEnd has not
    // fired.
    run(0.6f);
    EXPECT_EQ(anim->currentName(0), "swing") << "queued, waiting out its delay";
    EXPECT_TRUE(order.empty());
    run(0.2f);
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0], "lift ended");
    run(1.1f);
    run(0.5f);
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[1], "swing done");
    EXPECT_EQ(order[2], "lift again");
    EXPECT_EQ(anim->currentName(0), "lift");
}

TEST_F(CharacterAnimatorTest, QueueAfterALoopWaitsForTheEndOfItsCycle) {
    anim->setAnimation(0, "swing", true);
    run(0.3f);
    anim->addAnimation(0, "lift", false);
    // Now at 0.9 s of a 1 s cycle, so the loop still holds; the next run passes 1.0 s.
    run(0.6f);
    EXPECT_EQ(anim->currentName(0), "swing");
    run(0.2f);
    EXPECT_EQ(anim->currentName(0), "lift");
}

TEST_F(CharacterAnimatorTest, DelayedStartKeepsThePreviousAnimationUntilThen) {
    anim->setAnimation(0, "swing", false);
    run(1.0f);
    // The fourth argument here is the mix time and the fifth the delay; in addAnimation the fourth
    // is the delay.
    anim->setAnimation(0, "lift", false, 0, 0.5f);
    run(0.4f);
    EXPECT_NEAR(armRotation(), 90.0f, 1e-3f);
    run(0.2f);
    EXPECT_NEAR(armRotation(), 0.0f, 1e-3f);
    EXPECT_GT(armY(), 0.0f);
}

TEST_F(CharacterAnimatorTest, MixCrossFadesFromTheOldPose) {
    anim->setAnimation(0, "swing", false);
    run(1.0f);
    anim->setAnimation(0, "lift", false, 0.4f);
    // Halfway through the 0.4 s mix, between 90 and 0 degrees; the wide bounds don't pin the exact
    // blend.
    run(0.2f);
    EXPECT_GT(armRotation(), 20.0f);
    EXPECT_LT(armRotation(), 70.0f);
    run(0.3f);
    EXPECT_NEAR(armRotation(), 0.0f, 1e-3f);
}

TEST_F(CharacterAnimatorTest, PictureKeysSwapThePartsPicture) {
    anim->setAnimation(0, "lift", false);
    EXPECT_EQ(anim->partPicture("arm"), "");
    run(0.3f);
    EXPECT_EQ(anim->partPicture("arm"), "Pictures/x");
}

TEST_F(CharacterAnimatorTest, HandlerMayStartTheNextAnimation) {
    // The handler runs inside advance() and replaces the very animation that is calling it, so the
    // animator must survive that.
    anim->setAnimation(0, "swing", false)->onComplete = [&] { anim->setAnimation(0, "lift", true); };
    run(1.2f);
    EXPECT_EQ(anim->currentName(0), "lift");
}

TEST_F(CharacterAnimatorTest, UnknownNameChangesNothing) {
    anim->setAnimation(0, "swing", true);
    // An unknown name gives null, so chaining a listener onto the result needs a known clip.
    EXPECT_EQ(anim->setAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(anim->addAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(anim->currentName(0), "swing");
}

}  // namespace
}  // namespace hp::test
