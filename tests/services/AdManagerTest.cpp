// The ad service over the stand-in network: switches, the power-ball
// placements and their listeners, owners that end before a report arrives,
// every branch taken when no advert can be had, and the tap counter.
#include "AdFixture.h"

#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "services/AdManager.h"

namespace hp::test {
namespace {

// Takes an AdManager through requests, shows and closes on stepped frames and compares what its
// callbacks recorded. SetUp gives the network quick, filling answers; a test that needs other
// answers or switches sets them before make() builds the service. A request leads to a report on a
// later frame, which the service passes to the listener or action as long as the owning object
// lives. The callbacks append to vectors or counters, so order, count and frame can be checked
// after the fact.
class AdManagerTest : public AdTest {
protected:
    void SetUp() override {
        AdTest::SetUp();
        // Full fill, an answer after 0.1 s and a card that can be closed after 0.2 s. The waits of
        // half a second or more in the tests below are sized against these figures.
        configure(1, 0.1f, 0.2f);
    }
    void TearDown() override {
        // The service holds a bare pointer to the store and its callbacks capture this fixture, so
        // it goes first.
        ads.reset();
        AdTest::TearDown();
    }
    // Kept out of SetUp because building the service already acts on the switches: with
    // turnOnBanner set beforehand, bannerView exists afterwards without any RequestBanner().
    void make() {
        ads = std::make_unique<AdManager>(store.get());
        // A null owner ties the handler to no object, so notices keep coming whatever level
        // objects a test destroys.
        ads->SetNoticeHandler(nullptr, [this](const std::string& s) { notices.push_back(s); });
    }
    // A listener owned by `owner` that records what it hears and on which frame.
    void listen(GameObject* owner) {
        // The service ties this callback to the owner's life: once the owner is destroyed, reports
        // for it are dropped and nothing is appended here.
        ads->setCallBackInterstitalPowerBall(owner, [this](ResultAdsPowerBall r) {
            heard.push_back(r);
            heardFrames.push_back(Time::frameCount());
        });
    }

    std::unique_ptr<AdManager> ads;
    std::vector<std::string> notices;
    std::vector<ResultAdsPowerBall> heard;
    // Runs parallel to heard: entry i is the frame on which report i was handled.
    std::vector<int64_t> heardFrames;
};

using R = ResultAdsPowerBall;

TEST_F(AdManagerTest, WithEverySwitchOffOnlyThePowerBallsShowAndTheNextLevelStartsAtOnce) {
    make();
    EXPECT_TRUE(ads->showInterstitailOrRewardVideo);
    EXPECT_EQ(AdNetwork::AppId(), ads->AppID);
    ads->RequestBanner();
    ads->ShowBanner();
    ads->RequestInterstitialOpenGame();
    ads->RequestInterstitialQuitGame();
    ads->RequestInterstitialWinGame();
    int exits = 0, next = 0;
    // With no advert to show, the quit placement does not run its action, whereas the win
    // placement below runs its own immediately.
    ads->ShowInterstitialQuitGame(nullptr, [&] { ++exits; });
    ads->ShowInterstitialOpenGame();
    ads->ShowInterstitialWinGame(nullptr, [&] { ++next; });
    EXPECT_EQ(next, 1) << "the next level starts at once";
    EXPECT_EQ(exits, 0);
    // Null pointers together with a load count of zero show that the service itself drops the
    // request, rather than the network leaving it unanswered.
    EXPECT_FALSE(ads->bannerView || ads->interstitialOpenGame || ads->interstitialQuitGame ||
                 ads->interstitialWinGame);
    EXPECT_EQ(AdNetwork::LoadsRequested(), 0);
    // Ten times the latency, so a load that had slipped through would have been answered by now.
    realSeconds(1);
    EXPECT_EQ(AdNetwork::ShownCard(), nullptr);
    ads->DestroyAll();
}

TEST_F(AdManagerTest, TwoTapsWhileLoadingShowTheNoticeTwiceAndTheSecondLoadReplacesTheFirst) {
    configure(1, 4.0f);  // --ads slow
    make();
    GameObject* level = GameObject::create("Level");
    listen(level);
    ads->RequestInterstitialPowerBall();  // the level start
    EXPECT_TRUE(ads->adsPowerBallIsLoading);
    int fallbacks = 0;
    realSeconds(1);
    // Showing an advert that is still loading gives the notice, runs the fallback at once and
    // starts a new load in place of the old one.
    ads->ShowInterstitialPowerBall([&] { ++fallbacks; });
    // The id is compared and not the address, because a new object may be placed where the freed
    // one was.
    const uint64_t second = ads->interstitialPowerBall->Id();
    realSeconds(1);
    ads->ShowInterstitialPowerBall([&] { ++fallbacks; });
    EXPECT_EQ(notices, (std::vector<std::string>{"Ads was not loaded !", "Ads was not loaded !"}));
    EXPECT_EQ(fallbacks, 2);
    // One load from the level start and one from each of the two taps.
    EXPECT_EQ(AdNetwork::LoadsRequested(), 3);
    EXPECT_NE(ads->interstitialPowerBall->Id(), second);
    realSeconds(3.5);
    EXPECT_TRUE(heard.empty()) << "the replaced loads report nothing";
    realSeconds(1);
    EXPECT_EQ(heard, (std::vector<R>{R::AdsLoaded})) << "only the last load reports";
    EXPECT_FALSE(ads->adsPowerBallIsLoading);
}

TEST_F(AdManagerTest, LoadedOpenedClosedReachTheListenerInOrderOnLaterFramesAndTheBallIsGrantedOnce) {
    make();
    GameObject* level = GameObject::create("Level");
    listen(level);
    ads->RequestInterstitialPowerBall();
    ASSERT_TRUE(runUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard, (std::vector<R>{R::AdsLoaded}));
    // Remembered to prove later that the close brought a new advert object and not a second use of
    // this one.
    const uint64_t shown = ads->interstitialPowerBall->Id();

    int fallbacks = 0;
    ads->ShowInterstitialPowerBall([&] { ++fallbacks; });
    // Taken straight after the show, as the base for the frame check on the reward below.
    const int64_t showFrame = Time::frameCount();
    EXPECT_TRUE(heard.size() == 1) << "nothing from inside the show";
    EXPECT_NE(AdNetwork::ShownCard(), nullptr);
    closeCard();
    ASSERT_TRUE(runUntil([&] { return heard.size() >= 3; }));
    // Goes on past the close for two reasons: the follow-up load needs its 0.1 s, and a reward
    // granted twice would turn up in this time.
    realSeconds(1);
    EXPECT_EQ(heard, (std::vector<R>{R::AdsLoaded, R::AdsRewarded, R::AdsClosed, R::AdsLoaded}))
        << "one reward, then the close, then the fresh advert for the next tap";
    // Entry 1 is the reward. The network reports on showFrame + 1 at the earliest and the service
    // handles it one frame after that, hence strictly greater than showFrame + 1.
    EXPECT_GT(heardFrames[1], showFrame + 1) << "the reward is handled a frame after it arrived";
    EXPECT_LT(heardFrames[1], heardFrames[2]);
    EXPECT_EQ(fallbacks, 0);
    EXPECT_NE(ads->interstitialPowerBall->Id(), shown) << "a new advert after the close";
    EXPECT_TRUE(notices.empty());
}

// An owner can end at three moments: while the load is with the network, while the report waits
// inside the service, and while the advert is on screen. Each needs its own check before a
// callback runs, or it would reach into a level that is gone.
TEST_F(AdManagerTest, AReportAfterItsOwnerEndedReachesNobody) {
    make();
    GameObject* level = GameObject::create("Level");
    listen(level);
    ads->RequestInterstitialPowerBall();
    GameObject::Destroy(level);  // the level screen ends before the load report
    realSeconds(1);
    EXPECT_TRUE(heard.empty());

    // The same for a report already handed over and waiting for the next frame.
    GameObject* next = GameObject::create("NextLevel");
    listen(next);
    ads->RequestInterstitialPowerBall();
    // No pending reports means the network has delivered, yet the listener has not been called.
    // This is the one-frame gap in which the service holds the report.
    ASSERT_TRUE(runUntil([] { return AdNetwork::PendingReports() == 0; }));
    // Immediate, so that the owner is gone before the next frame would hand the report over.
    GameObject::DestroyImmediate(next);
    realSeconds(0.5);
    EXPECT_TRUE(heard.empty());

    // The win action of a level that is gone does not run when the advert closes.
    Global::turnOnInterstitalFinishLevel = true;
    // The finish-level switch was turned on after make(), so it has to be read at the request and
    // not just when the service is built.
    ads->RequestInterstitialWinGame();
    ASSERT_TRUE(runUntil([&] { return ads->interstitialWinGame->IsLoaded(); }));
    GameObject* won = GameObject::create("WonLevel");
    int started = 0;
    ads->ShowInterstitialWinGame(won, [&] { ++started; });
    // The card is already up. It still closes normally; just the action bound to the level is
    // skipped.
    GameObject::Destroy(won);
    closeCard();
    realSeconds(0.5);
    EXPECT_EQ(started, 0);
}

TEST_F(AdManagerTest, FailingLoadsTakeEveryFallback) {
    configure(0, 0.1f);  // --ads fail
    // Set before make(), since the banner is requested while the service is being built.
    Global::turnOnBanner = Global::turnOnInterstitalOpenGame = Global::turnOnInterstitalQuitGame =
        Global::turnOnInterstitalFinishLevel = true;
    make();
    GameObject* level = GameObject::create("Level");
    listen(level);
    int pickHeard = 0;
    ads->setCallBackInterstitalPickPowerBall(level, [&](ResultAdsPowerBall) { ++pickHeard; });
    ads->RequestInterstitialPowerBall();
    ads->RequestInterstitialPickPowerBall();
    ads->RequestInterstitialOpenGame();
    ads->RequestInterstitialQuitGame();
    ads->RequestInterstitialWinGame();
    realSeconds(0.5);
    EXPECT_FALSE(ads->adsPowerBallIsLoading) << "a failed load clears the flag";
    EXPECT_FALSE(ads->adsPickPowerBallIsLoading);
    EXPECT_TRUE(heard.empty()) << "a failed load tells nobody";
    EXPECT_EQ(pickHeard, 0);
    // The banner object exists although its load failed, so a failed load must not be taken for a
    // null pointer.
    EXPECT_FALSE(ads->bannerView->IsVisible());

    markLog();
    int fallback = 0, pickFallback = 0, next = 0, exits = 0;
    // Counted before the shows, so that the difference below contains nothing but the loads they
    // trigger.
    const int loads = AdNetwork::LoadsRequested();
    ads->ShowInterstitialPowerBall([&] { ++fallback; });
    ads->ShowInterstitialPickPowerBall([&] { ++pickFallback; });
    ads->ShowInterstitialOpenGame();
    // Without an advert the quit action stays unrun even though its owner is alive, and no new
    // load is asked for. The open-game placement does not ask again either.
    ads->ShowInterstitialQuitGame(level, [&] { ++exits; });
    const uint64_t oldWin = ads->interstitialWinGame->Id();
    // Runs the action at once and also asks for a replacement, so the pointer already holds a
    // different advert when the call returns.
    ads->ShowInterstitialWinGame(level, [&] { ++next; });
    EXPECT_EQ(fallback, 1);
    EXPECT_EQ(pickFallback, 1);
    EXPECT_EQ(next, 1) << "the next level starts at once";
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(notices, (std::vector<std::string>{"Ads was not loaded !"})) << "the pick power ball shows no notice";
    EXPECT_EQ(logCount("Interstitial is not ready yet."), 3) << "open game, quit game, win";
    EXPECT_EQ(AdNetwork::LoadsRequested(), loads + 3) << "power ball, pick power ball and win ask again";
    EXPECT_NE(ads->interstitialWinGame->Id(), oldWin) << "the failed win advert is replaced, not kept beside";
    // Long enough for the three repeat loads to fail as well, which must stay as quiet as the
    // first failures.
    realSeconds(0.5);
    EXPECT_EQ(AdNetwork::ShownCard(), nullptr);
    EXPECT_TRUE(heard.empty());
    // Leaves all six pointers null, so code that runs after it has to check them before use.
    ads->DestroyAll();
    EXPECT_FALSE(ads->bannerView || ads->interstitialOpenGame || ads->interstitialQuitGame ||
                 ads->interstitialWinGame || ads->interstitialPowerBall || ads->interstitialPickPowerBall);
}

TEST_F(AdManagerTest, SwitchedPlacementsShowWhenLoadedAndRunTheirActionsAfterTheClose) {
    Global::turnOnBanner = Global::turnOnInterstitalQuitGame = Global::turnOnInterstitalFinishLevel = true;
    make();
    // No RequestBanner() here: with the switch on, make() has already started this load.
    ASSERT_TRUE(runUntil([&] { return ads->bannerView->IsLoaded(); }));
    ads->HideBanner();
    EXPECT_FALSE(ads->bannerView->IsVisible());
    ads->ShowBanner();
    EXPECT_TRUE(ads->bannerView->IsVisible());

    ads->RequestInterstitialWinGame();
    ads->RequestInterstitialQuitGame();
    ASSERT_TRUE(runUntil([&] { return ads->interstitialWinGame->IsLoaded() && ads->interstitialQuitGame->IsLoaded(); }));
    const uint64_t quit = ads->interstitialQuitGame->Id();
    // A repeated request is ignored once the advert is loaded. The power ball taps above differ:
    // there the advert was still loading and was replaced.
    ads->RequestInterstitialQuitGame();
    EXPECT_EQ(ads->interstitialQuitGame->Id(), quit) << "a loaded advert is kept";

    GameObject* level = GameObject::create("Level");
    int next = 0;
    // The action is held back until the close, so the next level cannot start underneath the
    // advert.
    ads->ShowInterstitialWinGame(level, [&] { ++next; });
    EXPECT_EQ(next, 0) << "the advert first";
    closeCard();
    ASSERT_TRUE(runUntil([&] { return next > 0; }));
    EXPECT_EQ(next, 1);
    EXPECT_NE(ads->interstitialWinGame, nullptr) << "a fresh one for the next win";

    int exits = 0;
    // With a null owner the action still runs after the close; it is bound to no object whose end
    // could cancel it.
    ads->ShowInterstitialQuitGame(nullptr, [&] { ++exits; });
    closeCard();
    ASSERT_TRUE(runUntil([&] { return exits > 0; }));
    EXPECT_EQ(exits, 1);
}

TEST_F(AdManagerTest, TapsAreCountedForAllTimeAcrossARestartAndReportedAsNamed) {
    make();
    EXPECT_EQ(ads->countClickRewardAdsAllTime, 0);
    // The two zeros are the caller's click counts. The service ignores them and writes its own, 1
    // and 1 for this first tap, as the expected line below shows.
    ads->ReportRewardAdTap(7, 3, 1, 0, 0, 1250);
    ads->ReportRewardAdTap(7, 3, 1, 0, 0, 1400);
    EXPECT_EQ(ads->countClickRewardAds, 2);
    // Dropped before its store is replaced, as it still points to the old one.
    ads.reset();

    // A new run: the store is read back from its file.
    store = std::make_unique<SettingsStore>(tmp.file("settings.txt"));
    make();
    EXPECT_EQ(ads->countClickRewardAds, 0) << "this run's count starts again";
    EXPECT_EQ(ads->countClickRewardAdsAllTime, 2);
    ads->ReportRewardAdTap(8, 3, 1, 99, 99, 0);
    // The all-time count is written on each tap: 2 from the first run plus 1 gives 3.
    EXPECT_EQ(store->GetInt("countClick"), 3);

    const auto lines = analyticsLines();
    ASSERT_EQ(lines.size(), 3u);
    // The space at the end of the click state key is part of the name, and its value is a bare
    // number while the others are quoted text. Whoever reads these lines depends on both.
    EXPECT_EQ(lines[0],
              R"({"t":"event","name":"watch_video_event","params":[["watch_video_event_level","7"],)"
              R"(["watch_vid_ev_button","3"],["watch_vid_ev_button_click_state ",1],["watch_vid_ev_count_click","1"],)"
              R"(["watch_vid_ev_count_click_all_time","1"],["watch_vid_ev_cur_diamond","1250"]]})");
    // The caller passed 99 and 99. The line carries 1, the first tap of this run, and 3 for all
    // time.
    EXPECT_NE(lines[2].find(R"(["watch_vid_ev_count_click","1"],["watch_vid_ev_count_click_all_time","3"])"),
              std::string::npos)
        << "the service's own counts, not the caller's";
}

// Both placements run through the same sequence of reports, so a mix-up of listeners or flags
// would show only when one of them is used alone, as here.
TEST_F(AdManagerTest, ThePickPowerBallHasItsOwnListenerAndFlag) {
    make();
    GameObject* level = GameObject::create("Level");
    listen(level);
    std::vector<R> pick;
    ads->setCallBackInterstitalPickPowerBall(level, [&](ResultAdsPowerBall r) { pick.push_back(r); });
    ads->RequestInterstitialPickPowerBall();
    EXPECT_TRUE(ads->adsPickPowerBallIsLoading);
    EXPECT_FALSE(ads->adsPowerBallIsLoading);
    ASSERT_TRUE(runUntil([&] { return !pick.empty(); }));
    // The fallback runs when there is no loaded advert. The load was reported above, so reaching
    // it is a failure.
    ads->ShowInterstitialPickPowerBall([] { ADD_FAILURE() << "the advert was ready"; });
    closeCard();
    realSeconds(1);
    EXPECT_EQ(pick, (std::vector<R>{R::AdsLoaded, R::AdsRewarded, R::AdsClosed, R::AdsLoaded}));
    EXPECT_TRUE(heard.empty()) << "the power ball's listener hears nothing of it";
    // The unused rewarded-video placement never runs its action.
    ads->RequestRewardBasedVideo();
    ads->showRewardVideo([] { ADD_FAILURE() << "not in use"; });
}

}  // namespace
}  // namespace hp::test
