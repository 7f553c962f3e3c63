// The back key across stacked popups: the popup opened last closes first, the
// screen hears the key only when no popup is open, and a child popup gives its
// parent back the back key it took, however often it was shown.
#include "GameUIFixture.h"
#include "ui/AdsQuestPopup.h"
#include "ui/PopupStack.h"
#include "ui/ReplayPopup.h"
#include "ui/SaveMePopup.h"
#include "ui/SimplePopup.h"

namespace hp::test {
namespace {

// Popups are opened through the ui object or built directly under its root, time is let pass with
// seconds(), and backKey() is sent to see which popup takes it. SimplePopup::TopPopup and
// PopupStack::empty show the order of the open popups, while flow.quit counts the keys that got
// past them to the screen. A child linked through ParentPopup clears its parent's IsClosedOnEsc
// while it is up, so the tests read that flag before, during and after the child's life.
TEST_F(GameUITest, BackKeyClosesTheTopPopupFirstAndReachesTheScreenLast) {
    ui->ShowConfirmPopup("QUIT GAME?", [] {});
    seconds(0.5);
    ui->showPopupToast("Ads was not loaded !");
    seconds(0.5);
    ASSERT_EQ(SimplePopup::TopPopup(), ui->noInternetPopup);

    backKey();
    seconds(0.5);
    EXPECT_FALSE(ui->noInternetPopup->isVisible());
    EXPECT_TRUE(ui->replayPopup->IsActive()) << "the question below stays";
    EXPECT_EQ(flow.quit, 0);

    backKey();
    seconds(0.5);
    EXPECT_FALSE(ui->replayPopup->isVisible());
    EXPECT_EQ(flow.quit, 0) << "closing the last popup does not also quit";
    EXPECT_TRUE(PopupStack::empty());

    // The two keys before this one were used up by the two popups, so quit goes from 0 to 1 only
    // here.
    backKey();
    EXPECT_EQ(flow.quit, 1) << "with no popup open the screen gets the key";
}

TEST_F(GameUITest, ANoticeOverTheSaveMeOfferClosesAndTheOfferIgnoresTheKey) {
    int declined = 0, saved = 0;
    ui->ShowSaveMe(10, [&] { ++saved; }, [&] { ++declined; });
    seconds(0.5);
    ui->showPopupToast("Failed to load ads");
    seconds(0.5);
    backKey();
    seconds(0.5);
    EXPECT_FALSE(ui->noInternetPopup->isVisible());
    backKey();
    seconds(0.5);
    EXPECT_TRUE(ui->saveMePopup->IsActive()) << "the offer stays up under the back key";
    EXPECT_EQ(declined + saved, 0);
    EXPECT_EQ(flow.quit, 0);
}

TEST_F(GameUITest, AChildGivesItsParentTheBackKeyBackAlsoWhenShownTwice) {
    GameObject* root = ui->gameObject();
    SimplePopup* parent = SimplePopup::create(root, "Parent");
    SimplePopup* child = SimplePopup::create(root, "Child");
    // The link has to be in place before the child is shown, because showing the child is what
    // takes the parent's flag.
    child->ParentPopup = parent;
    parent->ShowUp("parent", false, true);
    seconds(0.5);
    child->ShowUp("child", false, true);
    seconds(0.5);
    EXPECT_FALSE(parent->IsClosedOnEsc) << "the child holds the key";
    // The parent's flag is already false at this point. A child that saved it again on this second
    // showing would later restore false, and the check after the back key would fail.
    child->ShowUp("child again", false, true);  // shown again while up
    seconds(0.5);
    EXPECT_FALSE(parent->IsClosedOnEsc);

    backKey();
    seconds(0.5);
    EXPECT_FALSE(child->isVisible());
    EXPECT_TRUE(parent->IsActive());
    EXPECT_TRUE(parent->IsClosedOnEsc) << "the parent's own flag comes back, not the cleared one";
    backKey();
    seconds(0.5);
    EXPECT_FALSE(parent->isVisible());
}

TEST_F(GameUITest, APopupThatStaysClosedOnEscKeepsItsFlagThroughAChild) {
    GameObject* root = ui->gameObject();
    SimplePopup* parent = SimplePopup::create(root, "Parent");
    // Set before the child appears, so false is the value to be given back. A child that simply
    // set the flag to true on hiding would pass the previous test but fail this one.
    parent->IsClosedOnEsc = false;
    SimplePopup* child = SimplePopup::create(root, "Child");
    child->ParentPopup = parent;
    parent->ShowUp("parent", false, true);
    child->ShowUp("child", false, true);
    seconds(0.5);
    child->Hide();
    seconds(0.5);
    EXPECT_FALSE(parent->IsClosedOnEsc);
    backKey();
    seconds(0.5);
    EXPECT_TRUE(parent->IsActive());
}

TEST_F(GameUITest, TheOfferPopupRunsItsActionsAndLeavesHidingToThem) {
    int ok = 0, cancel = 0;
    ui->showAdsQuestPopup(0, [&] { ++ok; }, [&] { ++cancel; });
    seconds(0.5);
    tap(ui->adsQuestPopup->btnYes);
    EXPECT_EQ(ok, 1);
    EXPECT_TRUE(ui->adsQuestPopup->IsActive()) << "ok alone does not hide it";
    tap(ui->adsQuestPopup->btnNo);
    EXPECT_EQ(cancel, 1);
    EXPECT_TRUE(ui->adsQuestPopup->IsActive());
    // The No button brought cancel to 1 without hiding the popup, so the key still finds it open
    // and runs the same action again.
    backKey();
    EXPECT_EQ(cancel, 2) << "the back key refuses the offer";
    ui->hideAdsQuestPopup();
    seconds(0.5);
    EXPECT_FALSE(ui->adsQuestPopup->isVisible());
    EXPECT_EQ(flow.quit, 0);
}

}  // namespace
}  // namespace hp::test
