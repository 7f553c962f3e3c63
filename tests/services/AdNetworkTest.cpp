// The ad network stand-in: answers arrive on a later frame and in order, never
// for an ad object that is gone; the settings decide fill and latency; the
// sponsor card holds game time and sound while it is up and closes only by its
// close button (or the back key) once its countdown is over.
#include "AdFixture.h"

#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"

namespace hp::test {
namespace {

// Records every event of an interstitial with the frame it arrived on.
struct Recorder {
    // Filled together with frames by add(): the same index in both is one event and the frame on
    // which it came.
    std::vector<std::string> events;
    std::vector<int64_t> frames;
    // The handlers keep a pointer to this Recorder, so it must stay in place while reports can
    // still come. Attach it before LoadAd() to be sure that no event is missed.
    void watch(InterstitialAd& ad) {
        ad.OnAdLoaded += [this] { add("loaded"); };
        // The reason is joined to the text, so a test can compare the whole outcome, such as
        // "failed: No fill", in one go.
        ad.OnAdFailedToLoad += [this](const std::string& why) { add("failed: " + why); };
        ad.OnAdOpening += [this] { add("opening"); };
        ad.OnAdClosed += [this] { add("closed"); };
    }
    void add(const std::string& e) {
        events.push_back(e);
        frames.push_back(Time::frameCount());
    }
};

using AdNetworkTest = AdTest;

// A zero latency is the hardest case for the rule that nothing is reported from inside a call:
// without it, LoadAd() could answer before the caller had finished its own bookkeeping.
TEST_F(AdNetworkTest, ReportsArriveOnLaterFramesInOrderAndTheCardHoldsTheGame) {
    AdNetwork::Initialize("test-app");
    configure(1, 0);
    InterstitialAd ad("unit/a");
    Recorder rec;
    rec.watch(ad);
    ad.LoadAd(AdRequest::Plain());
    const int64_t loadFrame = Time::frameCount();
    EXPECT_TRUE(rec.events.empty()) << "nothing is reported from inside the call";
    EXPECT_TRUE(ad.IsLoading());
    ASSERT_TRUE(runUntil([&] { return ad.IsLoaded(); }));
    ASSERT_EQ(rec.events, (std::vector<std::string>{"loaded"}));
    EXPECT_GT(rec.frames[0], loadFrame) << "a zero latency still waits for the next frame";

    const float gameTime = Time::time();
    ad.Show();
    ASSERT_NE(AdNetwork::ShownCard(), nullptr);
    // Checked without a step in between: the hold starts inside Show() itself, before the opening
    // is reported.
    EXPECT_EQ(Time::timeScale(), 0.0f) << "game time stands still under the card";
    EXPECT_TRUE(AudioInterruption::Active());
    step(10);
    // Exact equality is right here, because ten frames at scale zero add nothing at all.
    EXPECT_EQ(Time::time(), gameTime);
    closeCard();
    step(3);
    EXPECT_EQ(AdNetwork::ShownCard(), nullptr);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "game time comes back";
    EXPECT_FALSE(AudioInterruption::Active()) << "the sound comes back";
    EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
    EXPECT_LT(rec.frames[1], rec.frames[2]);
    // One load pays for one show. This is why the ad service has to ask for another advert after a
    // close.
    EXPECT_FALSE(ad.IsLoaded()) << "a shown advert is spent";
}

// Each mode is looked at after 1 s and again after 5 s. The slow mode answers between the two, the
// filling mode before the first, and the failing mode never becomes loaded.
TEST_F(AdNetworkTest, SettingsDecideFillAndLatency) {
    AdNetwork::Initialize("test-app");
    const struct {
        const char* mode;
        bool loadedAt1s, loadedAt5s;
        const char* lastEvent;
    } cases[] = {{"fill", true, true, "loaded"}, {"fail", false, false, "failed: No fill"},
                 {"slow", false, true, "loaded"}};
    for (const auto& c : cases) {
        // ForMode() returns an optional, dereferenced here because the three names are known. An
        // unknown name gives an empty one, as the last check shows.
        AdNetwork::Configure(*AdNetworkSettings::ForMode(c.mode));
        InterstitialAd ad(std::string("unit/") + c.mode);
        Recorder rec;
        rec.watch(ad);
        ad.LoadAd(AdRequest::Plain());
        realSeconds(1);
        EXPECT_EQ(ad.IsLoaded(), c.loadedAt1s) << c.mode;
        realSeconds(4);
        EXPECT_EQ(ad.IsLoaded(), c.loadedAt5s) << c.mode;
        // Exactly one event in five seconds also shows that a failed load is not repeated by the
        // ad object itself; asking again is up to its user.
        ASSERT_EQ(rec.events.size(), 1u) << c.mode;
        EXPECT_EQ(rec.events[0], c.lastEvent) << c.mode;
    }
    EXPECT_FALSE(AdNetworkSettings::ForMode("sometimes").has_value());
}

TEST_F(AdNetworkTest, ADestroyedAdObjectHearsNothingAndNeverLoadsBeforeInitialise) {
    configure(1, 0.2f);
    {
        InterstitialAd early("unit/early");
        Recorder rec;
        rec.watch(early);
        // Not ignored silently: the load fails with a reason, and that report too comes through
        // the frames that follow.
        early.LoadAd(AdRequest::Plain());
        step(3);
        ASSERT_EQ(rec.events.size(), 1u);
        EXPECT_NE(rec.events[0].find("not been initialised"), std::string::npos);
    }
    AdNetwork::Initialize("test-app");
    // Lives outside the block, so it would still record a report that came after the advert was
    // deleted.
    Recorder rec;
    {
        auto ad = std::make_unique<InterstitialAd>("unit/gone");
        rec.watch(*ad);
        ad->LoadAd(AdRequest::Plain());
        // Proves that an answer really is on its way. Without this, the empty event list at the
        // end would prove nothing.
        EXPECT_EQ(AdNetwork::PendingReports(), 1);
    }  // deleted while its answer is on the way
    InterstitialAd destroyed("unit/destroyed");
    rec.watch(destroyed);
    destroyed.LoadAd(AdRequest::Plain());
    // Here the object lives on after Destroy(), unlike the one above, so the network cannot rely
    // on the object's end to cancel the report.
    destroyed.Destroy();
    destroyed.LoadAd(AdRequest::Plain());  // nothing after destroy
    realSeconds(1);
    EXPECT_TRUE(rec.events.empty());
    EXPECT_FALSE(destroyed.IsLoaded());
}

// The countdown is 1 s. The same back key is sent before and after it ends, so the time is the
// sole difference between a card that stays and one that closes.
TEST_F(AdNetworkTest, TheCardTakesEveryTouchAndTheBackKeyAndClosesOnlyWhenItsTimeIsUp) {
    AdNetwork::Initialize("test-app");
    configure(1, 0, 1.0f);
    InterstitialAd ad("unit/card");
    Recorder rec;
    rec.watch(ad);
    ad.LoadAd(AdRequest::Plain());
    ASSERT_TRUE(runUntil([&] { return ad.IsLoaded(); }));
    ad.Show();
    ad.Show();  // a second show while it is up changes nothing
    step(2);
    SponsorCard* card = AdNetwork::ShownCard();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->canClose());
    EXPECT_FALSE(card->closeButton->gameObject()->activeSelf()) << "no close button during the countdown";
    Input::inject(InputEvent::keyDown(Key::Back));
    step();
    // The key is swallowed even while the card refuses to close. Otherwise the screen underneath
    // would react to it while covered.
    EXPECT_FALSE(Input::keyPressedThisFrame(Key::Back)) << "the game does not see the back key";
    EXPECT_EQ(AdNetwork::ShownCard(), card) << "the back key does not close it before its time";
    tap({360, 100});  // a touch anywhere is the card's
    EXPECT_EQ(AdNetwork::ShownCard(), card);

    // Real seconds, as game time stands still under the card; a countdown on game time would never
    // end.
    realSeconds(1.1);
    EXPECT_TRUE(card->canClose());
    EXPECT_TRUE(card->closeButton->gameObject()->activeSelf());
    Input::inject(InputEvent::keyDown(Key::Back));
    step(3);
    EXPECT_EQ(AdNetwork::ShownCard(), nullptr) << "once its time is up the back key closes it";
    // One opening and one close, although Show() was called twice.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(AdNetworkTest, AHeadlessCardClosesByItselfAndDestroyingTheAdTakesItDown) {
    AdNetwork::Initialize("test-app");
    // Headless settings let the card close with no tap or key, so three frames are enough for the
    // whole sequence.
    AdNetwork::Configure(AdNetworkSettings{}.Headless());
    InterstitialAd ad("unit/headless");
    Recorder rec;
    rec.watch(ad);
    ad.LoadAd(AdRequest::Plain());
    ASSERT_TRUE(runUntil([&] { return ad.IsLoaded(); }));
    ad.Show();
    step(3);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // A countdown of 5 s rules out that the card goes away by itself within the two steps below.
    configure(1, 0, 5.0f);
    InterstitialAd other("unit/other");
    Recorder rec2;
    rec2.watch(other);
    other.LoadAd(AdRequest::Plain());
    ASSERT_TRUE(runUntil([&] { return other.IsLoaded(); }));
    other.Show();
    ASSERT_NE(AdNetwork::ShownCard(), nullptr);
    // No step since Show(), so the opening is still waiting to be delivered and has to be dropped
    // together with the card.
    other.Destroy();  // before its opening has been reported
    step(2);
    EXPECT_EQ(AdNetwork::ShownCard(), nullptr);
    // Taking the card down by Destroy() must give back time and sound just as a normal close does,
    // or the game would stay frozen and silent.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(AudioInterruption::Active());
    EXPECT_EQ(rec2.events, (std::vector<std::string>{"loaded"})) << "the opening of a destroyed advert reaches nobody";
}

TEST_F(AdNetworkTest, ABannerIsOnScreenOnceFilledUntilHiddenOrDestroyed) {
    AdNetwork::Initialize("test-app");
    configure(1, 0.1f);
    BannerView banner("unit/banner", AdSize::Banner, AdPosition::Bottom);
    int loaded = 0;
    banner.OnAdLoaded += [&] { ++loaded; };
    // Counts the root objects whose name starts with SponsorBanner. Those already marked for
    // destruction are left out, so a hidden strip counts as gone without waiting for the frame to
    // end.
    auto strips = [] {
        int n = 0;
        for (GameObject* r : GameObject::roots())
            if (r->name().rfind("SponsorBanner", 0) == 0 && !r->destroyPending()) ++n;
        return n;
    };
    banner.LoadAd(AdRequest::Plain());
    EXPECT_EQ(strips(), 0);
    ASSERT_TRUE(runUntil([&] { return banner.IsLoaded(); }));
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(banner.IsVisible());
    EXPECT_EQ(strips(), 1);
    banner.Hide();
    EXPECT_EQ(strips(), 0);
    banner.Show();
    // A second Show() must not lay another strip over the first.
    banner.Show();
    EXPECT_EQ(strips(), 1);
    banner.Destroy();
    // After Destroy() the banner cannot be brought back; a Show() that still worked would leave a
    // strip that nobody takes down.
    banner.Show();
    step();
    EXPECT_EQ(strips(), 0);
}

}  // namespace
}  // namespace hp::test
