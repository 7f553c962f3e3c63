// The guide line's fixed-step walk (bounce, ends at a bubble, at the second
// wall, or after its last step) and the line component that draws it with a
// scrolling dotted texture per ball colour.
#include <gtest/gtest.h>

#include <cmath>

#include "ShooterFixture.h"
#include "platform/Screen.h"
#include "platform/Texture.h"
#include "platform/world/LineRenderer.h"
#include "platform/world/PhysicsWorld.h"
#include "shooter/GuideLinerController.h"
#include "shooter/GuideWalk.h"

namespace hp::test {
namespace {

constexpr Vec2 kMuzzle{0.0f, -0.6f};
constexpr float kStartOffset = 0.1f;
constexpr float kBubbleRadius = 0.0389f;
const float kRadius = 20.0f / float(Screen::kDesignWidth);
const int kSteps = Screen::kDesignHeight / 28;

class GuideWalkTest : public ShooterFixture {
protected:
    GuideWalk::Result walk(float angle) {
        engine().step();  // colliders made by the test are in place
        return GuideWalk::Walk(kMuzzle, angle, kStartOffset, kRadius, kSteps, GuideLinerController::ProbeMask());
    }
    static Vec2 start(float angle) {
        const float a = angle * kDeg2Rad;
        return kMuzzle + Vec2{std::cos(a), std::sin(a)} * kStartOffset;
    }
};

TEST_F(GuideWalkTest, NothingMetIsDrawnStraightToFullLength) {
    wall(0.5f);
    wall(-0.5f);
    const auto r = walk(90);
    EXPECT_EQ(r.end, GuideWalk::End::Steps);
    EXPECT_EQ(r.bends, 0);
    EXPECT_FALSE(r.touched);
    const Vec2 s = start(90);
    EXPECT_NEAR(r.points[0].y, s.y, 1e-5f);
    EXPECT_NEAR(r.points[1].y, s.y + kRadius * float(kSteps - 1), 1e-4f);
    EXPECT_NEAR(r.points[2].y, s.y + kRadius * float(kSteps), 1e-4f);
    for (const Vec2& p : r.points) EXPECT_NEAR(p.x, 0.0f, 1e-5f);
}

TEST_F(GuideWalkTest, StraightShotEndsAtTheFirstBubble) {
    wall(0.5f);
    wall(-0.5f);
    bubble({0.0f, 0.2f});
    bubble({0.0f, 0.4f});  // behind the first: never reached
    const auto r = walk(90);
    ASSERT_EQ(r.end, GuideWalk::End::Bubble);
    EXPECT_EQ(r.points[1], r.points[2]);
    const float d = Vec2::distance(r.points[2], {0.0f, 0.2f});
    EXPECT_LT(d, kRadius + kBubbleRadius);
    EXPECT_GT(d, kBubbleRadius);  // within one step of first contact
}

TEST_F(GuideWalkTest, BounceThenBubble) {
    wall(0.5f);
    wall(-0.5f);
    // On the mirrored path after the right wall, beside it.
    bubble({0.3556f, 0.4488f});
    const auto r = walk(60);
    ASSERT_EQ(r.end, GuideWalk::End::Bubble);
    EXPECT_EQ(r.bends, 1);
    // The bend is the first probe that overlaps the wall.
    EXPECT_GT(r.points[1].x, 0.5f - kRadius);
    EXPECT_LE(r.points[1].x, 0.5f - kRadius + kRadius * 0.5f + 1e-4f);
    EXPECT_LT(Vec2::distance(r.points[2], {0.3556f, 0.4488f}), kRadius + kBubbleRadius);
    EXPECT_LT(r.points[2].x, r.points[1].x);  // the line leaves the wall mirrored
}

TEST_F(GuideWalkTest, SecondWallEndsTheLineWhateverLiesBeyond) {
    wall(0.3f);
    wall(-0.3f);
    const auto plain = walk(20);
    ASSERT_EQ(plain.end, GuideWalk::End::SecondWall);
    EXPECT_EQ(plain.bends, 2);
    EXPECT_GT(plain.points[1].x, 0.25f);
    EXPECT_LT(plain.points[2].x, -0.25f);

    bubble(plain.points[2] + Vec2{0.94f, 0.34f} * 0.25f);  // on the way on after the second bounce
    const auto withBubble = walk(20);
    EXPECT_EQ(withBubble.end, GuideWalk::End::SecondWall);
    EXPECT_EQ(withBubble.points, plain.points);
}

TEST_F(GuideWalkTest, OneBounceThenNothingEndsAfterTheLastStep) {
    wall(0.5f);
    wall(-0.5f);
    const auto r = walk(30);
    EXPECT_EQ(r.end, GuideWalk::End::Steps);
    EXPECT_EQ(r.bends, 1);
    EXPECT_TRUE(r.touched);
    EXPECT_LT(r.points[2].x, r.points[1].x);
    EXPECT_GT(r.points[2].y, r.points[1].y);
}

// The bot's sweep hands the walk the world's broad-phase boxes so that probes
// that cannot meet anything are not made: every walk must come out the same,
// also where a probe only just touches or just misses a bubble, runs through
// a wall that is neither a side wall nor a bubble, or crosses a sensor.
TEST_F(GuideWalkTest, BroadPhaseBoxesChangeNoWalk) {
    wall(0.45f);
    wall(-0.45f);
    for (int i = 0; i < 9; ++i) bubble({-0.36f + 0.09f * float(i), 0.35f + 0.03f * float(i % 3)});
    bubble({0.41f, 0.1f});  // beside the wall: met after a bounce
    // Straight up from the start: one bubble a hair inside the reach of the
    // probe's path, one a hair outside it.
    const Vec2 up = start(90);
    const float reach = kRadius + kBubbleRadius;
    bubble({up.x + reach - 2e-5f, 0.05f});
    bubble({up.x - reach - 2e-5f, 0.12f});
    GameObject* top = GameObject::create("Top");  // another tag: a walk runs through it, touched
    top->transform().setPosition({-0.25f, 0.2f});
    top->setTag(std::string(Tag::BorderTop));
    top->setLayer(kBorderLayer);
    top->addComponent<BoxCollider2D>(Vec2{0.12f, 0.03f});
    GameObject* sensor = bubble({-0.2f, 0.0f}, 0.06f);
    sensor->getComponent<CircleCollider2D>()->setIsTrigger(true);  // lets the shot through
    engine().step();
    const auto boxes = PhysicsWorld::get().queryBoxes(GuideLinerController::ProbeMask());
    ASSERT_FALSE(boxes.empty());
    int touchedTop = 0;
    for (float angle = 12; angle <= 168; angle += 0.25f) {
        const auto plain = GuideWalk::Walk(kMuzzle, angle, kStartOffset, kRadius, kSteps * 2, GuideLinerController::ProbeMask());
        const auto fast = GuideWalk::Walk(kMuzzle, angle, kStartOffset, kRadius, kSteps * 2, GuideLinerController::ProbeMask(), &boxes);
        EXPECT_EQ(fast.end, plain.end) << angle;
        EXPECT_EQ(fast.bubble, plain.bubble) << angle;
        EXPECT_EQ(fast.bends, plain.bends) << angle;
        EXPECT_EQ(fast.touched, plain.touched) << angle;
        EXPECT_EQ(fast.points, plain.points) << angle;
        EXPECT_EQ(fast.lastProbe, plain.lastProbe) << angle;
        touchedTop += plain.touched && plain.bends == 0;
    }
    EXPECT_GT(touchedTop, 0);  // some walks do run through the other wall
    // A probe far below everything is known to meet nothing; one on a bubble is not.
    EXPECT_FALSE(PhysicsWorld::mayOverlapCircle(boxes, {0.0f, -5.0f}, kRadius));
    EXPECT_TRUE(PhysicsWorld::mayOverlapCircle(boxes, {0.0f, 0.35f}, kRadius));
}

// The bot takes up a walk that ended on a bubble gone since at its last step. Taken
// up past each bubble met in turn, with walls, a second row and a wall beyond,
// every walk must be the one walked afresh in the world without that bubble.
TEST_F(GuideWalkTest, AWalkTakenUpPastAGoneBubbleIsTheWalkWithoutIt) {
    wall(0.45f);
    wall(-0.45f);
    std::vector<GameObject*> field;
    for (int i = 0; i < 9; ++i) field.push_back(bubble({-0.36f + 0.09f * float(i), 0.35f + 0.03f * float(i % 3)}));
    for (int i = 0; i < 5; ++i) field.push_back(bubble({-0.3f + 0.15f * float(i), 0.55f}));
    field.push_back(bubble({0.41f, 0.1f}));  // beside the wall: met after a bounce
    const LayerMask mask = GuideLinerController::ProbeMask();
    const auto same = [](const GuideWalk::Result& a, const GuideWalk::Result& b) {
        return a.end == b.end && a.bubble == b.bubble && a.bends == b.bends && a.touched == b.touched &&
               a.points == b.points && a.lastProbe == b.lastProbe && a.bendAt == b.bendAt;
    };
    int taken = 0, metAnother = 0;
    for (float angle = 14; angle <= 166; angle += 1.0f) {
        SCOPED_TRACE(angle);
        engine().step();
        const auto before = PhysicsWorld::get().queryBoxes(mask);
        const auto ended = GuideWalk::Walk(kMuzzle, angle, kStartOffset, kRadius, kSteps * 2, mask, &before);
        if (ended.end != GuideWalk::End::Bubble || ended.askedWorld) continue;
        auto* gone = ended.bubble;
        gone->setEnabled(false);
        engine().step();
        const auto after = PhysicsWorld::get().queryBoxes(mask);
        const auto resumed = GuideWalk::Resume(ended, kRadius, kSteps * 2, mask, &after);
        const auto afresh = GuideWalk::Walk(kMuzzle, angle, kStartOffset, kRadius, kSteps * 2, mask, &after);
        EXPECT_TRUE(same(resumed, afresh));
        EXPECT_EQ(resumed.askedWorld, afresh.askedWorld);
        // And as the world's own queries walk it (these always ask the world).
        EXPECT_TRUE(same(resumed, GuideWalk::Walk(kMuzzle, angle, kStartOffset, kRadius, kSteps * 2, mask)));
        ++taken;
        metAnother += resumed.end == GuideWalk::End::Bubble ? 1 : 0;
        gone->setEnabled(true);
    }
    EXPECT_GT(taken, 50);
    EXPECT_GT(metAnother, 20);  // most go on to the row behind
}

class GuideLinerControllerTest : public ShooterFixture {
protected:
    GuideLinerController* line(Vec2 at) {
        GameObject* o = GameObject::create("GuideLiner");
        o->transform().setPosition(at);
        auto* g = o->addComponent<GuideLinerController>();
        g->guideLineTextures = GuideLinerController::LoadTextures();
        return g;
    }
};

TEST_F(GuideLinerControllerTest, TextureOfEachBall) {
    struct Case {
        BubbleType type;
        BubbleColor color;
        int index;
    };
    const Case cases[] = {
        {BubbleType::Color, BubbleColor::Red, 1},    {BubbleType::Color, BubbleColor::Yellow, 3},
        {BubbleType::Color, BubbleColor::Orange, 3}, {BubbleType::Color, BubbleColor::Purple, 7},
        {BubbleType::Bomb3, BubbleColor::None, 0},   {BubbleType::Hammer, BubbleColor::Red, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GuideLinerController::TextureIndex(c.type, c.color), c.index)
            << BubbleTypeName(c.type) << " " << int(c.color);

    GuideLinerController* g = line(kMuzzle);
    g->SetUp(kStartOffset, 0.5f);
    g->SetMaterial(BubbleType::Color, BubbleColor::Yellow);
    const auto yellow = g->liner->texture();
    g->SetMaterial(BubbleType::Color, BubbleColor::Orange);
    ASSERT_NE(yellow, nullptr);
    EXPECT_EQ(g->liner->texture(), yellow);
    g->SetMaterial(BubbleType::Color, BubbleColor::Red);
    EXPECT_NE(g->liner->texture(), yellow);
    EXPECT_FLOAT_EQ(g->liner->textureScale.x, 1.0f / g->startWidth);
}

TEST_F(GuideLinerControllerTest, SetUpTakesProbeAndStepsFromTheDesignFrame) {
    GuideLinerController* g = line(kMuzzle);
    g->SetUp(kStartOffset, 0.42f);
    EXPECT_FLOAT_EQ(g->radiusBall, 20.0f / 720.0f);
    EXPECT_EQ(g->numStep, 1280 / 28);
    EXPECT_FLOAT_EQ(g->borderX, 0.42f);
    EXPECT_TRUE(g->layerMask.contains(9));
    EXPECT_TRUE(g->layerMask.contains(kBorderLayer));
    EXPECT_FALSE(g->layerMask.contains(8));
}

TEST_F(GuideLinerControllerTest, DrawsTheWalkAndScrollsItsDots) {
    wall(0.5f);
    wall(-0.5f);
    GuideLinerController* g = line(kMuzzle);
    g->SetUp(kStartOffset, 0.5f);
    engine().step();
    g->UpdateDirectionGuide(60);
    ASSERT_EQ(g->liner->positionCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(g->liner->getPosition(i), g->LastWalk().points[size_t(i)]);
    EXPECT_EQ(g->LastWalk().bends, 1);

    // The every-frame refresh of a headless frame that is not drawn waits, and
    // is walked once the line is read.
    g->RefreshDirectionGuide(120);
    EXPECT_FLOAT_EQ(g->Angle, 120);
    EXPECT_EQ(g->LastWalk().points, GuideWalk::Walk(kMuzzle, 120, kStartOffset, g->radiusBall, g->numStep, g->layerMask).points);
    EXPECT_EQ(g->liner->getPosition(2), g->LastWalk().points[2]);

    const float before = g->liner->textureOffset.x;
    engine().stepFrames(5);
    EXPECT_NEAR(g->liner->textureOffset.x, before - 0.2f, 1e-4f);
    g->liner->textureOffset.x = -999.99f;
    engine().step();
    EXPECT_EQ(g->liner->textureOffset.x, 0.0f);
}

}  // namespace
}  // namespace hp::test
