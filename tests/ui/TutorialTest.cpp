// The tutorial popup and the level's lessons: a lesson per kind shown once and
// not again after a restart, the cut-out that lets touches through only
// inside the highlight, stepping to the next page without replaying the
// earlier pages' actions, and set-ups that never stack button actions.
#include "GameUIFixture.h"
#include "platform/ui/Text.h"
#include "ui/LevelTutorial.h"
#include "ui/PopupStack.h"
#include "levels/LevelBullets.h"
#include "ui/TutorialPages.h"
#include "ui/TutorialPopup.h"

namespace hp::test {
namespace {

// Runs the lessons and their popup inside the whole game interface that GameUITest builds. Presses
// that get past the popup are counted in pressesBehind, so a test can tell a blocked touch from
// one let through.
class TutorialTest : public GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        // The switch is a static member, so its value outlives the test. TearDown sets it back to
        // false, otherwise lessons could pop up in later tests that do not expect them.
        LevelTutorial::enabled = true;
        popup = ui->tutorialPopup;
        lessons = ui->levelTutorial;
        // Every spot is reported at (360, 500), so that a lesson does not depend on what the field
        // happens to hold.
        lessons->locate = [](TutorialPage::Spot, BubbleType) -> std::optional<Vec2> { return Vec2{360, 500}; };
        // What lies behind the interface: counts the presses that reach it.
        behind = Input::addListener(-1000, [this](const InputEvent& e) {
            if (e.type == InputType::PointerDown) ++pressesBehind;
            return e.type != InputType::KeyDown;
        });
    }
    void TearDown() override {
        // The listener captures this, so it has to go before the fixture object does.
        Input::removeListener(behind);
        LevelTutorial::enabled = false;
        GameUITest::TearDown();
    }
    // Presses OK until the lesson is over (at most `limit` pages).
    int pressThrough(int limit = 10) {
        // Returns the number of taps, which equals the number of pages when each OK moves on by
        // one. The wait before each tap lets the page settle, the one after the loop lets the
        // popup finish closing, and the limit ends the loop if a lesson never does.
        int pages = 0;
        while (lessons->isShowing() && pages < limit) {
            seconds(0.6);
            tap(popup->btnOK);
            ++pages;
        }
        seconds(0.8);
        return pages;
    }

    TutorialPopup* popup = nullptr;
    LevelTutorial* lessons = nullptr;
    int behind = -1;
    int pressesBehind = 0;
};

TEST_F(TutorialTest, EachKindsLessonIsShownOnceAndNotAfterARestart) {
    ASSERT_TRUE(lessons->StartFor({BubbleType::Color}));
    EXPECT_EQ(lessons->pageCount(), int(TutorialPages::For(BubbleType::Color).size()));
    EXPECT_EQ(pressThrough(), lessons->pageCount());
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(lessons->StartFor({BubbleType::Color})) << "the aiming lesson comes once";

    // A restart: the same settings file read again, a new screen.
    store->Save();
    // The new store is built before the old one is released, so the Save above is what puts the
    // seen flags into the file it reads. The lessons hold a plain pointer to the store and must be
    // pointed at the new one before they are used again.
    store = std::make_unique<SettingsStore>((dir / "settings.txt").string());
    lessons->store = store.get();
    EXPECT_TRUE(lessons->Seen(BubbleType::Color));
    EXPECT_FALSE(lessons->StartFor({BubbleType::Color}));

    // A level that brings a new kind shows only that kind's lesson.
    ASSERT_TRUE(lessons->StartFor({BubbleType::Color, BubbleType::Ice}));
    // Color was seen in the first part, so of the two kinds asked for just the single page for Ice
    // is left.
    EXPECT_EQ(lessons->pageCount(), 1);
    EXPECT_EQ(popup->txtTitle->text(), TutorialPages::For(BubbleType::Ice)[0].title);
    pressThrough();
    EXPECT_FALSE(lessons->StartFor({BubbleType::Ice}));
}

TEST_F(TutorialTest, EverySpecialKindOfTheFieldHasALesson) {
    // The list is written out by hand: a new special kind is checked here after it has been added
    // to it.
    for (BubbleType k : {BubbleType::Target, BubbleType::MagicBrick, BubbleType::Brick, BubbleType::Lightning,
                         BubbleType::RainbowFlower, BubbleType::Ice, BubbleType::Iron, BubbleType::Bubble,
                         BubbleType::BombH, BubbleType::BombH3, BubbleType::Plus3, BubbleType::Fire,
                         BubbleType::ColorIce, BubbleType::Warp})
        EXPECT_FALSE(TutorialPages::For(k).empty()) << static_cast<int>(k);
    EXPECT_TRUE(TutorialPages::For(BubbleType::Magic).empty()) << "no lesson for a kind the game does not have";
}

TEST_F(TutorialTest, EveryBulletThatALevelBringsInHasALessonOnItsSlot) {
    for (const LevelBullet& b : LevelBullets::All()) {
        // This must be an ASSERT, as the next line reads element 0, which an empty list does not
        // have.
        ASSERT_FALSE(TutorialPages::For(b.bullet).empty()) << "level " << b.level;
        EXPECT_EQ(TutorialPages::For(b.bullet)[0].spot, TutorialPage::Spot::BulletSlot) << "level " << b.level;
    }
}

TEST_F(TutorialTest, SwitchedOffNothingIsShownOrRemembered) {
    // SetUp switched the lessons on. The refused lesson must not be marked as seen either, or it
    // would be missing once lessons are switched on again.
    LevelTutorial::enabled = false;
    EXPECT_FALSE(lessons->StartFor({BubbleType::Color}));
    EXPECT_FALSE(lessons->Seen(BubbleType::Color));
}

TEST_F(TutorialTest, TheCutOutPassesTouchesOnlyInsideTheHighlight) {
    popup->SetUp("Aim", "Drag here", false, true);
    popup->SetContentPos(320);  // the panel well above the highlight
    popup->ShowUp();
    // A highlight of 300 by 200 around (360, 500) spans x from 210 to 510 and y from 400 to 600.
    // So (220, 410) is just inside, while (360, 620) and (360, 380) miss it by 20 and (180, 500)
    // by 30.
    popup->ShowMaskIcon({360, 500}, 1, {300, 200}, false);
    seconds(0.5);
    const struct {
        Vec2 at;
        bool passes;
    } cases[] = {{{360, 500}, true}, {{220, 410}, true}, {{500, 540}, true}, {{360, 620}, false},
                 {{180, 500}, false}, {{360, 380}, false}, {{40, 1200}, false}};
    // Each point is checked twice: by a real tap that may reach the listener behind, and by the
    // popup's own answer. The two must agree, and the counter starts from 0 for each point.
    for (const auto& c : cases) {
        pressesBehind = 0;
        tap(c.at);
        EXPECT_EQ(pressesBehind, c.passes ? 1 : 0) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(popup->passesTouchAt(c.at), c.passes) << c.at.x << ", " << c.at.y;
    }
    // A blocking highlight takes every touch.
    popup->ShowMaskIcon({360, 500}, 1, {300, 200}, true);
    pressesBehind = 0;
    tap(Vec2{360, 500});
    EXPECT_EQ(pressesBehind, 0);
    // Without a highlight the cover blocks everywhere.
    popup->HideMask();
    // The counter is still 0 from the blocking case, so it needs no reset here.
    tap(Vec2{360, 500});
    EXPECT_EQ(pressesBehind, 0);
}

TEST_F(TutorialTest, TheNextPageRunsOnlyItsOwnShownAction) {
    int first = 0, second = 0, switched = 0;
    popup->SetUp("One", "First page", false, true);
    popup->SetOnShown([&] { ++first; });
    popup->ShowUp();
    seconds(0.5);
    EXPECT_EQ(first, 1);
    // The first action belongs to the new page, the second to the moment of the change. Each has
    // its own counter, so an action that runs twice or not at all shows up as a wrong number.
    popup->ShowNext("Two", "Second page", false, true, [&] { ++second; }, [&] { ++switched; });
    seconds(1.2);
    EXPECT_EQ(switched, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 1) << "the first page's action is not replayed";
    EXPECT_EQ(popup->txtTitle->text(), "Two");
    EXPECT_TRUE(popup->isOpen());
}

TEST_F(TutorialTest, SettingUpTwiceLeavesOneActionOnEachButton) {
    int yes = 0;
    popup->SetUp("Q", "Sure?", true, false);
    popup->SetUp("Q", "Sure?", true, false);
    // The action is added after both set-ups. If the second SetUp kept what the first had
    // attached, the count below would be more than 2.
    popup->SetOnButtonYes([&] { ++yes; });
    popup->ShowUp();
    seconds(0.5);
    EXPECT_EQ(popup->btnYesNo[0]->onPress.listenerCount(), 2u) << "its own sound and the added action";
    tap(popup->btnYesNo[0]);
    EXPECT_EQ(yes, 1);
    EXPECT_TRUE(popup->isOpen()) << "yes does not hide the panel";
}

TEST_F(TutorialTest, TheBackKeyPressesOkAndNeverReachesTheScreen) {
    ASSERT_TRUE(lessons->StartFor({BubbleType::Color}));
    seconds(0.6);
    backKey();
    seconds(1.2);
    // The index starts at 0, so 1 means exactly one page was passed. With the quit counter at 0
    // and a popup still on the stack, the key was used up by the lesson.
    EXPECT_EQ(lessons->pageIndex(), 1) << "the key moved on one page";
    EXPECT_EQ(flow.quit, 0);
    EXPECT_FALSE(PopupStack::empty());
}

}  // namespace
}  // namespace hp::test
