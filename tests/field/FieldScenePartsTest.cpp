// The small components of the level screen: the following camera, the
// background fit, the effect helpers and the game events.
#include "FieldFixture.h"

#include "field/BgAdjust.h"
#include "field/FollowingCamera.h"
#include "field/GameEvents.h"
#include "bubbles/RecycleToObjectPool.h"
#include "platform/ui/RectTransform.h"

namespace hp::test {
namespace {

using FieldSceneTest = FieldTest;

// The target stands at (3, 7), so a camera that copied y would land at 7. Only x is taken, and
// only after Activate. StopFollowing leaves the camera at 3 instead of returning it to 0. The
// engine has to step after each change, since the move is checked after a frame.
TEST_F(FieldSceneTest, TheFollowingCameraTracksItsTargetsXOnlyWhileFollowing) {
    GameObject* target = GameObject::create("Target");
    GameObject* cam = GameObject::create("Cam");
    auto* f = cam->addComponent<FollowingCamera>();
    EXPECT_EQ(FollowingCamera::instance, f);
    f->target = &target->transform();
    target->transform().setLocalPosition({3, 7});
    engine->step();
    EXPECT_EQ(cam->transform().localPosition(), Vec2(0, 0));
    f->Activate();
    engine->step();
    EXPECT_EQ(cam->transform().localPosition(), Vec2(3, 0));
    f->StopFollowing();
    target->transform().setLocalPosition({5, 7});
    engine->step();
    EXPECT_EQ(cam->transform().localPosition(), Vec2(3, 0));
}

// One screen size and the rectangle expected for it. An axis whose anchors run from 0 to 1 is
// stretched and has a sizeDelta of 0; the other axis is anchored at 0.5 and has a fixed size.
struct FitCase {
    Vec2 screen;
    Vec2 anchorMin, anchorMax, sizeDelta;
};

class BgAdjustTest : public FieldTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(BgAdjustTest, TheBackgroundKeepsItsRatioAndCoversTheScreen) {
    const FitCase p = GetParam();
    GameObject* o = GameObject::create("Bg");
    auto* rt = o->addComponent<RectTransform>();
    rt->setRootRect({0, 0, 720, 1280});
    rt->setSizeDelta({720, 1280});
    auto* fit = o->addComponent<BgAdjust>();
    fit->Fit(p.screen);
    EXPECT_EQ(rt->anchorMin(), p.anchorMin);
    EXPECT_EQ(rt->anchorMax(), p.anchorMax);
    EXPECT_NEAR(rt->sizeDelta().x, p.sizeDelta.x, 1e-3);
    EXPECT_NEAR(rt->sizeDelta().y, p.sizeDelta.y, 1e-3);
}

// The background's own ratio is 720 / 1280 = 0.5625. 1080 x 1920 gives exactly that and 1200 x
// 1600 gives 0.75, and both stretch across the width. 720 x 1600 gives 0.45 and stretches along
// the height. Equality therefore belongs to the wider case.
INSTANTIATE_TEST_SUITE_P(Screens, BgAdjustTest,
                         ::testing::Values(FitCase{{1080, 1920}, {0, 0.5f}, {1, 0.5f}, {0, 1280}},  // same ratio
                                           FitCase{{1200, 1600}, {0, 0.5f}, {1, 0.5f}, {0, 1280}},  // wider
                                           FitCase{{720, 1600}, {0.5f, 0}, {0.5f, 1}, {720, 0}}));  // taller

TEST_F(FieldSceneTest, GameEventsReachTheirListenersUntilUnsubscribed) {
    int removed = 0;
    GameState finished = GameState::Playing;
    // The sign carries the flag: 3 bubbles with exploded true add 3, with false they would
    // subtract 3, so one number checks both arguments.
    const int a = GameEvents::OnBubblesRemoved([&](int n, bool exploded) { removed += exploded ? n : -n; });
    const int b = GameEvents::OnGameFinished([&](GameState s) { finished = s; });
    GameEvents::BubblesRemoved(3, true);
    GameEvents::GameFinished(GameState::Win);
    EXPECT_EQ(removed, 3);
    EXPECT_EQ(finished, GameState::Win);
    // Both listeners capture locals by reference, so they must be gone before the test returns.
    // The later event of 5 would make the sum 8 if the first were still subscribed.
    GameEvents::Unsubscribe(a);
    GameEvents::Unsubscribe(b);
    GameEvents::BubblesRemoved(5, true);
    EXPECT_EQ(removed, 3);
}

TEST_F(FieldSceneTest, RecycleToObjectPoolReturnsItsObjectAfterItsTime) {
    build();
    scene.pool->registerTemplate("Fx", [] {
        GameObject* o = GameObject::create("Fx");
        o->addComponent<RecycleToObjectPool>()->time = 0.5f;
        return o;
    });
    GameObject* fx = scene.pool->spawn("Fx");
    // The object's time is 0.5 s. After 0.4 s it must still be out, and after 0.6 s in all it must
    // be back, which leaves about six frames of slack on either side.
    stepSeconds(0.4f);
    EXPECT_TRUE(scene.pool->isSpawned(fx));
    stepSeconds(0.2f);
    EXPECT_FALSE(scene.pool->isSpawned(fx));
}

}  // namespace
}  // namespace hp::test
