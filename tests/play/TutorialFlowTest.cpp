// The level's lessons in a real level: the aiming lesson opens when the first
// level becomes playable, a touch inside its highlight aims and fires the
// cannon, the lesson does not come again when the level is started again, and
// a level with a new kind brings only that kind's lesson; a level that brings in
// a special bullet hands it out with a lesson on its slot.
#include "FlowFixture.h"

#include "levels/LevelBullets.h"
#include "ui/BulletSlot.h"
#include "ui/GameUI.h"
#include "ui/SpecialBulletBar.h"
#include "ui/LevelTutorial.h"
#include "ui/TutorialPages.h"
#include "ui/TutorialPopup.h"
#include "platform/ui/Text.h"

namespace hp::test {
namespace {

class TutorialFlowTest : public GameControllerTest {
protected:
    void SetUp() override {
        GameControllerTest::SetUp();
        LevelTutorial::enabled = true;
    }
    void TearDown() override {
        LevelTutorial::enabled = false;
        GameControllerTest::TearDown();
    }
    TutorialPopup* popup() const { return flow->gameUI->tutorialPopup; }
};

TEST_F(TutorialFlowTest, TheFirstLevelTeachesAimingOnceAndATouchInTheHighlightFires) {
    setLevel(1, LevelFromRows({"rrbbyy", "byrbyr"}, 20));
    open(1);
    ASSERT_TRUE(runUntil([&] { return popup()->isOpen(); }, 2)) << "the lesson opens as play begins";
    EXPECT_TRUE(flow->gameUI->levelTutorial->isShowing());
    const Rect hole = popup()->holeRect();
    ASSERT_GT(hole.w, 0) << "the first page points at the aiming area";

    // A shot through the highlight reaches the touch area.
    step(30);
    const int before = flow->cannon->shotIndex;
    const Vec2 p = hole.center();
    Input::inject(InputEvent::pointerDown(p, 1));
    step();
    Input::inject(InputEvent::pointerUp(p, 1));
    step();
    EXPECT_EQ(flow->cannon->shotIndex, before + 1) << "the touch inside the highlight fired";

    // Started again: no lesson.
    open(1);
    step(120);
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_FALSE(flow->gameUI->levelTutorial->isShowing());
}

TEST_F(TutorialFlowTest, ALevelWithANewKindShowsOnlyThatKindsLesson) {
    store->SetInt(TutorialPages::SeenKey(BubbleType::Color), 1);
    XMLLevel lv = LevelFromRows({"rrbbyy", "byrbyr"}, 20);
    lv.Tiles.push_back({static_cast<int>(BubbleType::Warp), 1, 1, 7});
    setLevel(3, lv);
    open(3);
    ASSERT_TRUE(runUntil([&] { return popup()->isOpen(); }, 2));
    EXPECT_EQ(flow->gameUI->levelTutorial->pageCount(), 1);
    EXPECT_EQ(popup()->txtTitle->text(), TutorialPages::For(BubbleType::Warp)[0].title);
    EXPECT_GT(popup()->holeRect().w, 0) << "it points at the warp bubble";
}

TEST_F(TutorialFlowTest, ALevelThatBringsInABulletHandsItOutWithALessonOnItsSlot) {
    store->SetInt(TutorialPages::SeenKey(BubbleType::Color), 1);
    const LevelBullet intro = LevelBullets::All().front();
    setLevel(intro.level, LevelFromRows({"rrbbyy", "byrbyr"}, 20));
    open(intro.level);
    ASSERT_TRUE(runUntil([&] { return popup()->isOpen(); }, 2)) << "the bullet's lesson opens";
    EXPECT_EQ(flow->gameUI->levelTutorial->pageCount(), 1);
    EXPECT_EQ(popup()->txtTitle->text(), TutorialPages::For(intro.bullet)[0].title);
    EXPECT_GT(popup()->holeRect().w, 0) << "it points at the bullet's slot";
    BulletSlot* slot = flow->bulletBar->slotOf(intro.bullet);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->getNum(), intro.count) << "the level hands the bullet out at the start";

    // The level after it hands nothing out, and started again the lesson does not come back.
    setLevel(intro.level + 1, LevelFromRows({"rrbbyy", "byrbyr"}, 20));
    open(intro.level + 1);
    step(120);
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_EQ(flow->bulletBar->slotOf(intro.bullet)->getNum(), 0);
    open(intro.level);
    step(120);
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_EQ(flow->bulletBar->slotOf(intro.bullet)->getNum(), intro.count) << "every start hands it out";
}

}  // namespace
}  // namespace hp::test
