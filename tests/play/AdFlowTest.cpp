// The level screen with the ad service over the stand-in network: the save-me
// offer paid by the power-ball advert (game time and sound held while the card
// is up, one reward), its fallback when no advert is ready, reports that
// arrive after the level screen ended, and the next level without adverts.
#include "FlowFixture.h"

#include "platform/Time.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/SponsorCard.h"
#include "platform/audio/AudioInterruption.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "ui/DigitalClock.h"

namespace hp::test {
namespace {

// Tests run in a fixed order of helpers: startAds sets the network up and makes the service, which
// must be there before a level opens because the level start is what asks for adverts. loseOnce
// then brings up the offer, takeOffer taps it and closeCard ends the advert. The network and the
// sound interruption keep static state, so both are reset before and after each test.
class AdFlowTest : public GameControllerTest {
protected:
    void SetUp() override {
        GameControllerTest::SetUp();
        AdNetwork::Reset();
        AudioInterruption::Reset();
    }
    // The service goes first: it was built on store.get(), a pointer it does not own, and the base
    // teardown comes last.
    void TearDown() override {
        ads.reset();
        AdNetwork::Reset();
        AudioInterruption::Reset();
        GameControllerTest::TearDown();
    }
    // The service as the program makes it, over a network that answers after `latency` s.
    void startAds(float fill = 1, float latency = 0.2f) {
        AdNetworkSettings s;
        s.fillRate = fill;
        s.latencySeconds = latency;
        s.cardSeconds = 1;
        // Configured before the service is made, so that every load it asks for runs under these
        // settings.
        AdNetwork::Configure(s);
        ads = std::make_unique<AdManager>(store.get());
    }
    // Loses level 1 with its one ball; the save-me offer is up.
    void loseOnce() {
        setLevel(1, LevelFromRows({"rr"}, 1, {100, 200, 300}));
        open(1);
        shootAt(90);
        ASSERT_TRUE(runUntil([&] { return flow->IsSaveMeOffered(); }, 15));
        // The offer can be flagged before its popup is active, and takeOffer needs the popup's
        // button on screen.
        ASSERT_TRUE(runUntil([&] { return flow->gameUI->saveMePopup->IsActive(); }, 5));
    }
    void takeOffer() { tap(flow->gameUI->saveMePopup->btnTake->screenCenter()); }
    void closeCard() {
        // The null check comes first, so the wait also covers a card that is not up yet.
        ASSERT_TRUE(runUntil([] { return AdNetwork::ShownCard() && AdNetwork::ShownCard()->canClose(); }, 5));
        step();
        auto* rt = AdNetwork::ShownCard()->closeButton->gameObject()->getComponent<RectTransform>();
        // The layout is brought up to date before the bounds are read, so that the tap lands where
        // the button really is.
        rt->applyLayoutUpwards();
        tap(rt->screenBounds().center());
    }

    std::unique_ptr<AdManager> ads;
};

TEST_F(AdFlowTest, TheSaveMeAdvertHoldsTheGameWhileUpAndGivesFiveBallsOnce) {
    startAds();
    loseOnce();
    ASSERT_TRUE(ads->interstitialPowerBall) << "the level start asked for the power-ball advert";
    // The answer takes 0.2 s. Tapping before it arrives would take the path for an advert that is
    // not ready.
    ASSERT_TRUE(runUntil([&] { return ads->interstitialPowerBall->IsLoaded(); }, 2));
    takeOffer();
    ASSERT_NE(AdNetwork::ShownCard(), nullptr) << "the advert is on screen";
    EXPECT_TRUE(AudioInterruption::Active());
    SaveMePopup* popup = flow->gameUI->saveMePopup;
    EXPECT_FALSE(popup->clock->isRunning) << "the offer's clock waits";
    const float gameTime = Time::time();
    step(20);
    EXPECT_EQ(Time::time(), gameTime) << "game time stands still under the advert";
    // The lost level left 0 balls, so 5 is exactly one reward; a second grant would show as 10.
    EXPECT_EQ(flow->game->CurrentBallCount, 5) << "the balls are given when the advert opens";
    closeCard();
    step(5);
    EXPECT_EQ(AdNetwork::ShownCard(), nullptr);
    EXPECT_FALSE(AudioInterruption::Active()) << "the sound comes back";
    ASSERT_TRUE(runUntil([&] { return flow->IsPlaying(); }, 5));
    // Sixty further steps give a late or repeated report time to do harm before the counts are
    // read again.
    step(60);
    EXPECT_EQ(flow->game->CurrentBallCount, 5);
    EXPECT_EQ(flow->game->SaveMeBallCount, 5) << "closing after the reward grants nothing more";
    EXPECT_FALSE(flow->gameUI->defeatPopup->isVisible()) << "the close is not taken as a refusal";
    EXPECT_TRUE(runUntil([&] { return ads->interstitialPowerBall && ads->interstitialPowerBall->IsLoaded(); }, 2))
        << "a fresh advert for the next time";
}

TEST_F(AdFlowTest, WithNoAdvertReadyTheNoticeShowsAndTheTakeButtonWorksAgain) {
    startAds(0);  // --ads fail
    loseOnce();
    // Read after the level has started, so its own requests are not counted and each tap adds
    // exactly one.
    const int loads = AdNetwork::LoadsRequested();
    takeOffer();
    SaveMePopup* popup = flow->gameUI->saveMePopup;
    EXPECT_EQ(AdNetwork::ShownCard(), nullptr);
    step(3);
    EXPECT_TRUE(flow->gameUI->noInternetPopup->isOpen());
    EXPECT_EQ(flow->gameUI->noInternetPopup->txtContent->text(), "Ads was not loaded !");
    EXPECT_EQ(AdNetwork::LoadsRequested(), loads + 1) << "a new advert is asked for";
    EXPECT_FALSE(popup->isClicked) << "the take button works again";
    EXPECT_TRUE(popup->clock->isRunning) << "the offer's clock goes on";
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(flow->game->CurrentBallCount, 0);
    flow->gameUI->hidePopupToast();
    step(30);
    takeOffer();
    step(3);
    EXPECT_EQ(AdNetwork::LoadsRequested(), loads + 2) << "a second tap asks again";
    // The second failed attempt does not stop the clock either, so the offer still ends in defeat.
    ASSERT_TRUE(runUntil([&] { return flow->gameUI->defeatPopup->isVisible(); }, 15)) << "the offer runs out";
}

TEST_F(AdFlowTest, AReportArrivingAfterTheLevelScreenEndedIsDropped) {
    startAds();
    loseOnce();
    ASSERT_TRUE(runUntil([&] { return ads->interstitialPowerBall->IsLoaded(); }, 2));
    takeOffer();
    ASSERT_NE(AdNetwork::ShownCard(), nullptr);
    // The level screen goes while the advert is up; its opening report has not been handled.
    GameObject::destroyScene();
    // The controller was destroyed with its scene, so the pointer is cleared until open(1) starts
    // a new level.
    flow = nullptr;
    EXPECT_FALSE(ads->actForInterstitialPowerBall.attached()) << "the listener went with its level";
    // The card outlives the scene, so it can still be closed, and its reports then find no level
    // listening.
    closeCard();
    step(10);
    EXPECT_EQ(AdNetwork::ShownCard(), nullptr);
    EXPECT_EQ(GameController::instance, nullptr);

    // The next level screen's load report reaches the new level only.
    open(1);
    EXPECT_TRUE(runUntil([&] { return ads->interstitialPowerBall->IsLoaded(); }, 2));
    EXPECT_TRUE(flow->IsPlaying());
}

TEST_F(AdFlowTest, WithTheSwitchesOffTheNextLevelStartsAtOnce) {
    startAds();
    setLevel(3, LevelFromRows({"rr"}, 5, {100, 200, 300}));
    data->Player.CurrentLevel = 3;
    open(3);
    // One shot is enough to clear the pair and win.
    shootBest();
    VictoryPopup* v = flow->gameUI->victoryPopup;
    ASSERT_TRUE(runUntil([&] { return v->IsActive(); }, 20));
    tap(v->btnNext->screenCenter());
    // Checked straight after the tap, with no wait for a card.
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0], "Game");
    EXPECT_EQ(Global::Level, 4);
    EXPECT_EQ(AdNetwork::ShownCard(), nullptr);
}

TEST_F(AdFlowTest, WithTheWinAdvertOnTheNextLevelWaitsForItsClose) {
    // Set before the level opens, because the win advert is requested at the level start.
    Global::turnOnInterstitalFinishLevel = true;
    startAds();
    setLevel(3, LevelFromRows({"rr"}, 5, {100, 200, 300}));
    data->Player.CurrentLevel = 3;
    open(3);
    ASSERT_TRUE(ads->interstitialWinGame) << "the level start asked for the win advert";
    shootBest();
    VictoryPopup* v = flow->gameUI->victoryPopup;
    ASSERT_TRUE(runUntil([&] { return v->IsActive(); }, 20));
    tap(v->btnNext->screenCenter());
    EXPECT_TRUE(switches.empty()) << "the advert first";
    closeCard();
    ASSERT_TRUE(runUntil([&] { return !switches.empty(); }, 2));
    // The switch is global and would carry over into later tests.
    Global::turnOnInterstitalFinishLevel = false;
    EXPECT_EQ(switches, (std::vector<std::string>{"Game"}));
    EXPECT_EQ(Global::Level, 4);
}

}  // namespace
}  // namespace hp::test
