// A fired ball in flight: the landing cell at its first contact, the mirror
// bounce off the walls, the ceiling, and the rules of which contacts count.
#include "field/FieldFixture.h"

#include "platform/world/Collision2D.h"

namespace hp::test {
namespace {

using BaseBubbleFlightTest = FieldTest;

TEST_F(BaseBubbleFlightTest, ABallLandsInTheFreeCellOnTheSideItCameFromAndHangs) {
    play({11, {"rrrrrrrrrrr"}});
    // Slightly right of the bubble straight above the muzzle: it lands down-right of it.
    BaseBubble* ball = shootAt(BubbleColor::Blue, cellWorld(0, 5) + Vec2{0.012f, 0});
    ASSERT_TRUE(settle(ball));
    EXPECT_TRUE(ball->IsHanging);
    EXPECT_FALSE(ball->IsMoving);
    EXPECT_EQ(ball->GetMatrixPos(), Vec2(1, 5));
    EXPECT_EQ(at(1, 5), ball);
    EXPECT_EQ(ball->transform()->parent(), scene.spawnField);
    EXPECT_EQ(ball->gameObject()->layer(), int(BubbleLayer::Hanging));
    EXPECT_FALSE(ball->HasBody());
    EXPECT_FLOAT_EQ(ball->collider->radius(), 28);
    EXPECT_EQ(ball->transform()->localPosition(), BubbleMatrixControllerHelper::PositionForCell(1, 5, ctl->Geometry()));
    EXPECT_EQ(hooks.myResetShots, 1);
    EXPECT_EQ(ctl->BubblesList().size(), 12u);
    EXPECT_TRUE(hooks.scores.empty());
}

TEST_F(BaseBubbleFlightTest, TheLandingEndsTheComboWhenNoGroupIsMade) {
    play({11, {"rrrrrrrrrrr"}});
    ctl->activeCombo(true);
    ctl->comboScore = 3;
    BaseBubble* ball = shootAt(BubbleColor::Green, cellWorld(0, 5) + Vec2{0.012f, 0});
    ASSERT_TRUE(settle(ball));
    EXPECT_FALSE(ctl->isActiveCombo);
    EXPECT_EQ(ctl->comboScore, 0);
}

TEST_F(BaseBubbleFlightTest, AWallBounceMirrorsTheVelocityAndKeepsTheSpeed) {
    play({11, {"r"}});
    // Aim at the right wall, low on the screen.
    BaseBubble* ball = loadBall(BubbleColor::Blue);
    const Vec2 impulse = Vec2{0.8f, 0.6f} * kShotImpulse;
    ball->Move(impulse);
    const BaseBubble::Ref ref(ball);
    ASSERT_TRUE(stepUntil([&] { return hooks.soundCount(Sfx::BubbleBounce) > 0; }, 2));
    ASSERT_TRUE(ball->HasBody());
    const Vec2 v = ball->Rigid2D->velocity();
    EXPECT_NEAR(v.x, -impulse.x, 1e-3);
    EXPECT_NEAR(v.y, impulse.y, 1e-3);
    EXPECT_NEAR(ball->velocity.x, -impulse.x, 1e-4);
    // A few frames later it still flies at the launch speed, away from the wall.
    engine->stepFrames(5);
    EXPECT_NEAR(ball->Rigid2D->velocity().length(), impulse.length(), 1e-3);
    EXPECT_LT(ball->Rigid2D->velocity().x, 0);
    ASSERT_TRUE(settle(ball));
    EXPECT_TRUE(ball->IsHanging);
}

TEST_F(BaseBubbleFlightTest, ABallReachingTheCeilingTakesTheCellUnderItself) {
    play({11, {"r"}});
    BaseBubble* ball = shootAt(BubbleColor::Blue, cellWorld(0, 6));
    ASSERT_TRUE(settle(ball));
    EXPECT_TRUE(ball->IsHanging);
    EXPECT_EQ(ball->GetMatrixPos(), Vec2(0, 6));
    EXPECT_TRUE(ball->IsAnchor);
}

TEST_F(BaseBubbleFlightTest, FieldCollidersTurnOnAsTheBallClimbs) {
    play({11, {"rrrrrrrrrrr"}});
    ctl->disableBallColliders();
    BaseBubble* ball = shootAt(BubbleColor::Blue, cellWorld(0, 5) + Vec2{0.012f, 0});
    engine->step();
    EXPECT_FALSE(at(0, 0)->collider->enabled());  // still far above the ball
    ASSERT_TRUE(settle(ball));
    EXPECT_TRUE(at(0, 5)->collider->enabled());
    EXPECT_EQ(ball->GetMatrixPos(), Vec2(1, 5));
}

// A ball waiting in the cannon leaves the fixed pass; fired, it comes back and turns
// the field's colliders on as before.
TEST_F(BaseBubbleFlightTest, ABallThatWaitedStillTurnsCollidersOnWhenFired) {
    play({11, {"rrrrrrrrrrr"}});
    ctl->disableBallColliders();
    BaseBubble* ball = loadBall(BubbleColor::Blue);
    for (int i = 0; i < 5; ++i) engine->step();
    EXPECT_FALSE(at(0, 5)->collider->enabled());
    ball->Move((cellWorld(0, 5) + Vec2{0.012f, 0} - muzzle()).normalized() * kShotImpulse);
    ASSERT_TRUE(settle(ball));
    EXPECT_TRUE(at(0, 5)->collider->enabled());
    EXPECT_EQ(ball->GetMatrixPos(), Vec2(1, 5));
}

TEST_F(BaseBubbleFlightTest, BallsOnTheCannonLayerPassThroughEachOther) {
    play({11, {"rrrrrrrrrrr"}});
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(int(BubbleLayer::CannonBase), int(BubbleLayer::CannonBase)));
    // Two balls launched from the same point (the triple bomb's case) both reach the field.
    BaseBubble* a = shootAt(BubbleColor::Blue, cellWorld(0, 3));
    BaseBubble* b = shootAt(BubbleColor::Green, cellWorld(0, 7));
    ASSERT_TRUE(stepUntil([&] { return a->IsHanging && b->IsHanging; }, 3));
    EXPECT_EQ(a->GetMatrixPos().x, 1);
    EXPECT_EQ(b->GetMatrixPos().x, 1);
    EXPECT_NE(a->GetMatrixPos(), b->GetMatrixPos());
}

TEST_F(BaseBubbleFlightTest, ABallWithoutACellIsNeverALandingTarget) {
    play({11, {"r"}});
    BaseBubble* flying = shootAt(BubbleColor::Blue, cellWorld(0, 5));
    BaseBubble* loose = ctl->SpawnBubbleOfType(BubbleType::Color, true);  // no cell
    Collision2D contact;
    contact.gameObject = loose->gameObject();
    contact.otherCollider = loose->collider;
    contact.collider = flying->collider;
    loose->gameObject()->setTag(std::string(Tag::Bubble));
    flying->onCollisionEnter2D(contact);
    EXPECT_TRUE(flying->IsMoving);
    EXPECT_TRUE(flying->HasBody());
}

TEST_F(BaseBubbleFlightTest, AWallContactPlaysTheBounceButTurnsOnlyAMovingBall) {
    play({11, {"r"}});
    BaseBubble* resting = loadBall(BubbleColor::Red);
    resting->velocity = {1, 1};
    Collision2D contact;
    contact.gameObject = scene.borderRight->gameObject();
    contact.normal = {-1, 0};
    resting->onCollisionEnter2D(contact);
    EXPECT_EQ(resting->velocity, Vec2(1, 1));
    EXPECT_EQ(hooks.soundCount(Sfx::BubbleBounce), 1);
}

}  // namespace
}  // namespace hp::test
