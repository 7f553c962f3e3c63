// The save-me offer: the countdown, taking it through an advert, refusing it,
// and the rule that exactly one of its two actions ever runs, once.
#include "GameUIFixture.h"
#include "platform/ui/Text.h"
#include "ui/DigitalClock.h"
#include "ui/SaveMePopup.h"

namespace hp::test {
namespace {

// The offer ends in one of two actions, counted here as saved and ignored, and the tests reach
// that end through the clock, the advert and the refuse button. Taking the offer asks flow for an
// advert; with holdAds set, flow keeps the callback in pendingAds so a test can choose the result
// and the moment. Reports are handled on a later frame, so time must pass between a report and its
// check. Waits of 12 s or more outlast the 10 s offer, which shows whether the clock still
// declines it.
class SaveMePopupTest : public GameUITest {
protected:
    void offer(float time = 10) {
        ui->ShowSaveMe(time, [this] { ++saved; }, [this] { ++ignored; });
        seconds(0.5);  // shown
    }
    int saved = 0, ignored = 0;
};

TEST_F(SaveMePopupTest, CountdownShowsNineFirstAndZeroLastThenDeclinesOnce) {
    ui->ShowSaveMe(10, [this] { ++saved; }, [this] { ++ignored; });
    std::vector<std::string> shown;
    auto* clock = ui->saveMePopup->clock;
    for (int frame = 0; frame < 60 * 13; ++frame) {
        step();
        const std::string& t = ui->saveMePopup->txtTimer->text();
        // A text is recorded only when it changes and only once the clock has dropped below 10, so
        // the starting label is left out. That leaves 9 down to 0, ten entries.
        if (clock->isRunning && clock->timeCount < 10 && (shown.empty() || shown.back() != t)) shown.push_back(t);
        // Frame 600 is 10 s in. The 0 stays up for a while, so the offer must not have been
        // declined yet.
        if (frame == 60 * 10) {
            EXPECT_EQ(ignored, 0) << "still counting after 10 s";
        }
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "9");
    EXPECT_EQ(shown.back(), "0");
    EXPECT_EQ(shown.size(), 10u);
    EXPECT_EQ(ignored, 1);
    EXPECT_EQ(saved, 0);
    EXPECT_FALSE(ui->saveMePopup->isVisible());
    // A clock that kept running after the offer closed would decline a second time in this
    // stretch.
    seconds(5);
    EXPECT_EQ(ignored, 1);
}

TEST_F(SaveMePopupTest, TakingTheOfferRunsOnSaveDoneOnceAndNeverDeclines) {
    offer();
    tap(ui->saveMePopup->btnTake);
    tap(ui->saveMePopup->btnTake);
    seconds(0.2);
    EXPECT_EQ(flow.adRequests, 1);
    EXPECT_EQ(saved, 1);
    seconds(15);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(ignored, 0);
    EXPECT_FALSE(ui->saveMePopup->isVisible());
}

TEST_F(SaveMePopupTest, PressingTakeTwiceWhileTheAdvertIsOnItsWayAsksForOneAdvert) {
    flow.holdAds = true;
    offer();
    tap(ui->saveMePopup->btnTake);
    tap(ui->saveMePopup->btnTake);
    EXPECT_EQ(flow.adRequests, 1);
    const float left = ui->saveMePopup->clock->TimeCount();
    // Longer than the whole offer, so a clock that was still running would have declined by the
    // end.
    seconds(12);
    EXPECT_EQ(ui->saveMePopup->clock->TimeCount(), left) << "the clock waits for the advert";
    EXPECT_EQ(ignored, 0);
    ASSERT_EQ(flow.pendingAds.size(), 1u);
    flow.pendingAds[0](SaveMeAdResult::Rewarded);
    EXPECT_EQ(saved, 0) << "reports are handled on the next frame";
    step(2);
    EXPECT_EQ(saved, 1);
    // The same callback is called again with the opposite result, and the offer is already
    // settled, so this report must change nothing.
    flow.pendingAds[0](SaveMeAdResult::Closed);  // a late report of the same advert
    step(2);
    EXPECT_EQ(ignored, 0);
}

TEST_F(SaveMePopupTest, AdvertOutcomes) {
    const struct {
        SaveMeAdResult result;
        int saved, ignored;
        bool stillOffered;
    } cases[] = {{SaveMeAdResult::Rewarded, 1, 0, false},
                 {SaveMeAdResult::Closed, 0, 1, false},
                 {SaveMeAdResult::FailedToLoad, 0, 0, true}};
    for (const auto& c : cases) {
        // The counters and the list of held adverts carry over from the previous row and are
        // cleared, so the expected numbers and the size of 1 hold for each row alone.
        saved = ignored = 0;
        flow.holdAds = true;
        flow.pendingAds.clear();
        offer();
        tap(ui->saveMePopup->btnTake);
        ASSERT_EQ(flow.pendingAds.size(), 1u);
        flow.pendingAds[0](c.result);
        seconds(0.5);
        EXPECT_EQ(saved, c.saved) << int(c.result);
        EXPECT_EQ(ignored, c.ignored) << int(c.result);
        EXPECT_EQ(ui->saveMePopup->isOpen(), c.stillOffered) << int(c.result);
        // A failed load settles nothing: the offer stays open with both counts at 0. Its clock
        // then runs out during the 12 s, which brings ignored to 1.
        if (c.stillOffered) {
            EXPECT_TRUE(ui->noInternetPopup->isOpen()) << "the failure is told";
            EXPECT_EQ(ui->noInternetPopup->txtContent->text(), "Failed to load ads");
            ui->hidePopupToast();
            seconds(12);  // the clock went on
            EXPECT_EQ(ignored, 1);
        }
        seconds(1);
    }
}

TEST_F(SaveMePopupTest, RefusingDeclinesOnceAndTheBackKeyDoesNothing) {
    offer();
    backKey();
    seconds(0.5);
    EXPECT_TRUE(ui->saveMePopup->isOpen());
    EXPECT_EQ(flow.quit, 0) << "the back key does not quit while the offer is up";
    tap(ui->saveMePopup->btnRefuse);
    tap(ui->saveMePopup->btnRefuse);
    // Refused already, the offer must not be declined again by the second tap or by its clock
    // running out.
    seconds(12);
    EXPECT_EQ(ignored, 1);
    EXPECT_EQ(saved, 0);
}

}  // namespace
}  // namespace hp::test
