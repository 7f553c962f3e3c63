// The spring wave that ripples through the field when a shot lands, and the
// speed limits of a falling copy.
#include "field/FieldFixture.h"

#include "bubbles/FallingBall.h"
#include "platform/SpriteRenderer.h"

namespace hp::test {
namespace {

using BaseBubbleSpringTest = FieldTest;

// Checks the spring offset of bubble pictures around a landing, and the clamping of a falling
// copy's velocity. The wave tests read the local position of the Avatar, so a bubble's own
// position stays fixed while its picture swings. Two of them start the spring by hand on one
// bubble, and the third shoots a ball and lets the wave spread. The parameterised test at the end
// needs no field.
TEST_F(BaseBubbleSpringTest, ANeighbourHalfAUnitAwayIsPushedAwayByFour) {
    play({11, {"rr"}});
    BaseBubble* b = at(0, 1);
    // A constant curve makes the push the same at every moment, so the exact 4.0 can be compared
    // after any few frames.
    b->curveSpring = [](float) { return 1.0f; };
    const Vec2 p0 = b->transform()->position() - Vec2{0.5f, 0};
    ctl->StartSpringWave(b);  // as a landing starts its wave
    b->checkRoundConnectEffSpring(p0, p0);
    engine->stepFrames(3);
    const Vec2 offset = b->Avatar->transform()->localPosition();
    EXPECT_NEAR(offset.length(), 4.0f, 1e-4);
    EXPECT_GT(offset.x, 0);  // away from the landing point
    // The curve still returns 1 at the end, so the zero offset has to come from the spring
    // finishing, not from the curve.
    stepSeconds(0.35f);
    EXPECT_EQ(b->Avatar->transform()->localPosition(), Vec2(0, 0));
}

TEST_F(BaseBubbleSpringTest, TheLandingPointItselfDoesNotMove) {
    play({11, {"r"}});
    BaseBubble* b = at(0, 0);
    b->curveSpring = [](float) { return 1.0f; };
    // Both points lie on the bubble itself, which leaves no direction to push in.
    b->checkRoundConnectEffSpring(b->transform()->position(), b->transform()->position());
    engine->stepFrames(3);
    EXPECT_EQ(b->Avatar->transform()->localPosition(), Vec2(0, 0));
}

TEST_F(BaseBubbleSpringTest, AWaveMovesAtMostTwentyBubblesBesidesTheShot) {
    LevelText t;
    // Eight rows give 84 blue bubbles, far more than the limit of 20, and a red shot makes no
    // group among them.
    for (int r = 0; r < 8; ++r) t.rows.push_back(r % 2 ? "bbbbbbbbbb" : "bbbbbbbbbbb");
    play(t);
    BaseBubble* ball = shootAt(BubbleColor::Red, cellWorld(7, 5) + Vec2{0.012f, 0});
    ASSERT_TRUE(settle(ball));
    stepSeconds(0.5f);  // the wave spreads one ring every 0.05 s
    // The shot and its six possible neighbours make 7, so a larger list proves the wave went past
    // the first ring. The upper bound is 20 plus the shot.
    EXPECT_GT(ctl->SpringWave().size(), 7u);
    EXPECT_LE(ctl->SpringWave().size(), 21u);
    EXPECT_EQ(ctl->SpringWave().front(), ball);
    stepSeconds(1.0f);
    for (BaseBubble* b : ctl->BubblesList()) EXPECT_EQ(b->Avatar->transform()->localPosition(), Vec2(0, 0));
}

struct ClampCase {
    Vec2 v;
    bool offWall;
    float speed;
};

class FallingBallTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(FallingBallTest, ACopyLeavesAContactBetweenItsSpeedLimits) {
    const ClampCase p = GetParam();
    const Vec2 out = FallingBall::ClampedVelocity(p.v, p.offWall);
    EXPECT_NEAR(out.length(), p.speed, 1e-5);
    // A zero velocity has no direction to compare.
    if (p.speed > 0) {
        EXPECT_NEAR(Vec2::dot(out.normalized(), p.v.normalized()), 1.0f, 1e-5);  // direction kept
    }
}

// The upper limit of 3 applies with or without a wall: (-3, 4) has length 5 and leaves at 3. The
// lower limit of 1 applies only off a wall: 0.4 rises to 1 there, while (0.3, 0.4) keeps its 0.5.
// A copy at rest stays at rest even off a wall.
INSTANTIATE_TEST_SUITE_P(Speeds, FallingBallTest,
                         ::testing::Values(ClampCase{{5, 0}, false, 3}, ClampCase{{0, -0.4f}, true, 1},
                                           ClampCase{{0.3f, 0.4f}, false, 0.5f}, ClampCase{{2, 0}, true, 2},
                                           ClampCase{{-3, 4}, true, 3}, ClampCase{{0, 0}, true, 0}));

}  // namespace
}  // namespace hp::test
