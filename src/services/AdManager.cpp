/*
 * Runs the adverts of the game: a banner, full-screen adverts for opening, quitting and winning,
 * and two power-ball placements that earn a ball. For a full-screen advert the path is Request,
 * which builds and loads an ad object, then Show, which needs it loaded, then its events, which
 * run a stored action or report to a listener. Switches in Global turn off the banner and the
 * first three full-screen adverts. Handlers capture this, so the manager owns the ad objects and
 * drops them first in its destructor.
 */
#include "services/AdManager.h"

#include "common/Global.h"
#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "services/Analytics.h"

namespace hp {

// The newest manager takes over both Instance pointers, and the network is initialized before the
// banner, the first advert, is requested.
AdManager::AdManager(SettingsStore* store) : store_(store ? store : &SettingsStore::Instance()) {
    Instance = this;
    IShellAds::Instance = this;
    countClickRewardAds = 0;
    countClickRewardAdsAllTime = store_->GetInt(CountClickKey, 0);
    showInterstitailOrRewardVideo = true;
    AdNetwork::Initialize(AppID);
    RequestBanner();
}

AdManager::~AdManager() {
    // The ad objects go with the service; reports still on their way are dropped.
    bannerView.reset();
    interstitialOpenGame.reset();
    interstitialQuitGame.reset();
    interstitialWinGame.reset();
    interstitialPowerBall.reset();
    interstitialPickPowerBall.reset();
    // A newer manager may have replaced the pointer, which then has to stay.
    if (Instance == this) Instance = nullptr;
    if (IShellAds::Instance == this) IShellAds::Instance = nullptr;
}

void AdManager::report(const Listener& listener, ResultAdsPowerBall result) {
    if (!listener.attached()) return;
    // The listener acts on the next frame, in a call owned by its object: it ends with it.
    GameObject* owner = listener.ownerless ? nullptr : listener.owner.get();
    // Everything is captured by value, so a listener set later does not receive this result. The
    // owner is looked up again on delivery, as it may have been destroyed in between; an ownerless
    // listener has nothing to check.
    invokeAfter(owner, 0, [fn = listener.fn, ref = listener.owner, ownerless = listener.ownerless, result] {
        if (ownerless || ref.get()) fn(result);
    });
}

void AdManager::notice(const std::string& text) {
    if (notice_.attached())
        notice_.fn(text);
    else
        Log::info(text);
}

void AdManager::SetNoticeHandler(GameObject* owner, std::function<void(const std::string&)> show) {
    notice_.set(owner, std::move(show));
}

// ====================================================================== banner

void AdManager::RequestBanner() {
    if (!Global::turnOnBanner) return;
    // Reset first so the old banner is gone before the new one is built; the assignment alone
    // would have both alive for a moment.
    bannerView.reset();
    bannerView = std::make_unique<BannerView>(BannerAdId, AdSize::Banner, AdPosition::Bottom);
    bannerView->LoadAd(AdRequest::Plain());
}

void AdManager::ShowBanner() {
    if (Global::turnOnBanner && bannerView) bannerView->Show();
}

void AdManager::HideBanner() {
    if (Global::turnOnBanner && bannerView) bannerView->Hide();
}

void AdManager::DestroyBanner() {
    if (Global::turnOnBanner && bannerView) bannerView.reset();
}

// ====================================================================== open game

void AdManager::RequestInterstitialOpenGame() {
    if (!Global::turnOnInterstitalOpenGame) return;
    interstitialOpenGame.reset();
    interstitialOpenGame = std::make_unique<InterstitialAd>(InterstitialAdIdOpenGame);
    interstitialOpenGame->LoadAd(AdRequest::Plain());
}

void AdManager::ShowInterstitialOpenGame() {
    if (!Global::turnOnInterstitalOpenGame) return;
    if (interstitialOpenGame && interstitialOpenGame->IsLoaded())
        interstitialOpenGame->Show();
    else
        Log::info(NotReadyLog);
}

void AdManager::DestroyInterstitialOpenGame() { interstitialOpenGame.reset(); }

// ====================================================================== quit game

void AdManager::RequestInterstitialQuitGame() {
    if (!Global::turnOnInterstitalQuitGame) return;
    if (interstitialQuitGame && interstitialQuitGame->IsLoaded()) return;
    // One ad object at a time: one that is not loaded (still loading or failed) is replaced.
    interstitialQuitGame.reset();
    interstitialQuitGame = std::make_unique<InterstitialAd>(InterstitialAdIdQuitGame);
    // The action is read when the advert closes, so the one given to ShowInterstitialQuitGame
    // after this request is the one that runs.
    interstitialQuitGame->OnAdClosed += [this] {
        if (actAdsCloseWhenBackFromLevel.attached()) actAdsCloseWhenBackFromLevel.fn();
    };
    interstitialQuitGame->LoadAd(AdRequest::Plain());
}

// act is left to the closed event: if the placement is off or the advert is not ready, this call
// does not run it, so the caller must not wait for it.
void AdManager::ShowInterstitialQuitGame(GameObject* owner, std::function<void()> act) {
    if (!Global::turnOnInterstitalQuitGame) return;
    actAdsCloseWhenBackFromLevel.set(owner, std::move(act));
    if (interstitialQuitGame && interstitialQuitGame->IsLoaded())
        interstitialQuitGame->Show();
    else
        Log::info(NotReadyLog);
}

void AdManager::DestroyInterstitialQuitGame() { interstitialQuitGame.reset(); }

// ====================================================================== win level

void AdManager::RequestInterstitialWinGame() {
    if (!Global::turnOnInterstitalFinishLevel) return;
    if (interstitialWinGame && interstitialWinGame->IsLoaded()) return;
    interstitialWinGame.reset();
    interstitialWinGame = std::make_unique<InterstitialAd>(InterstitialAdIdWinGame);
    interstitialWinGame->OnAdClosed += [this] {
        // The stored action first, then a fresh advert for the next win.
        Action act = actInterstitialWinGameClosed;
        // Cleared before it runs: the action may store a new one through ShowInterstitialWinGame,
        // which a later reset would wipe out.
        actInterstitialWinGameClosed.reset();
        if (act.attached()) act.fn();
        RequestInterstitialWinGame();
    };
    interstitialWinGame->LoadAd(AdRequest::Plain());
}

// Unlike the quit advert, act also runs when nothing is shown: at once if the placement is off or
// the advert is not ready, otherwise when the advert closes.
void AdManager::ShowInterstitialWinGame(GameObject* owner, std::function<void()> act) {
    actInterstitialWinGameClosed.set(owner, std::move(act));
    auto runNow = [this] {
        Action a = actInterstitialWinGameClosed;
        actInterstitialWinGameClosed.reset();
        if (a.attached()) a.fn();
    };
    if (!Global::turnOnInterstitalFinishLevel) {
        runNow();
        return;
    }
    if (interstitialWinGame && interstitialWinGame->IsLoaded()) {
        interstitialWinGame->Show();
        return;
    }
    runNow();
    RequestInterstitialWinGame();
    Log::info(NotReadyLog);
}

void AdManager::DestroyInterstitialWinGame() { interstitialWinGame.reset(); }

// ====================================================================== power ball

namespace {

// Subscribes a power-ball placement's four events. `listener` and `loading`
// belong to the service; `again` requests the placement anew.
void wirePowerBall(InterstitialAd& ad, bool& loading, std::function<void(ResultAdsPowerBall)> tell,
                   std::function<void()> again) {
    // Each of the four events clears loading, which the request sets; the Show methods refuse an
    // advert while it is true.
    ad.OnAdLoaded += [&loading, tell] {
        Log::info("HandleInterstitialLoaded event received.");
        loading = false;
        tell(ResultAdsPowerBall::AdsLoaded);
    };
    ad.OnAdFailedToLoad += [&loading](const std::string& why) {
        Log::info("ads: a power-ball advert failed to load: " + why);
        // The listener is not told and no retry starts here; the next Show call requests a new
        // advert.
        loading = false;
    };
    // The ball is earned when the advert opens, once per advert.
    auto rewarded = std::make_shared<bool>(false);
    // The flag is shared so that copies of the handler see one value. Each new advert is wired
    // anew and gets its own, so a repeated opening event earns nothing but the next advert can.
    ad.OnAdOpening += [&loading, tell, rewarded] {
        Log::info("HandleInterstitialOpened event received");
        loading = false;
        if (*rewarded) return;
        *rewarded = true;
        tell(ResultAdsPowerBall::AdsRewarded);
    };
    // loading is cleared before again(), which sets it to true for the next advert; the other way
    // round, that advert would no longer be marked as loading.
    ad.OnAdClosed += [&loading, tell, again] {
        loading = false;
        again();
        tell(ResultAdsPowerBall::AdsClosed);
    };
}

}  // namespace

void AdManager::setCallBackInterstitalPowerBall(GameObject* owner, std::function<void(ResultAdsPowerBall)> act) {
    actForInterstitialPowerBall.set(owner, std::move(act));
}

void AdManager::RequestInterstitialPowerBall() {
    interstitialPowerBall.reset();
    interstitialPowerBall = std::make_unique<InterstitialAd>(InterstitialPowerBall);
    wirePowerBall(
        *interstitialPowerBall, adsPowerBallIsLoading,
        [this](ResultAdsPowerBall r) { report(actForInterstitialPowerBall, r); },
        [this] { RequestInterstitialPowerBall(); });
    interstitialPowerBall->LoadAd(AdRequest::Plain());
    adsPowerBallIsLoading = true;
}

// act is the fallback for an advert that is not ready. When one is shown, the results go to the
// listener from setCallBackInterstitalPowerBall instead.
void AdManager::ShowInterstitialPowerBall(std::function<void()> act) {
    if (interstitialPowerBall && interstitialPowerBall->IsLoaded() && !adsPowerBallIsLoading) {
        interstitialPowerBall->Show();
        return;
    }
    notice(NotLoadedNotice);
    RequestInterstitialPowerBall();
    if (act) act();
}

void AdManager::DestroyInterstitialPowerBall() {
    interstitialPowerBall.reset();
    // The destroyed advert can no longer clear the flag through its events.
    adsPowerBallIsLoading = false;
}

void AdManager::setCallBackInterstitalPickPowerBall(GameObject* owner, std::function<void(ResultAdsPowerBall)> act) {
    actForInterstitialPickPowerBall.set(owner, std::move(act));
}

// Same wiring as the power-ball advert, but with its own flag and listener, so the two load and
// report independently.
void AdManager::RequestInterstitialPickPowerBall() {
    interstitialPickPowerBall.reset();
    interstitialPickPowerBall = std::make_unique<InterstitialAd>(InterstitialPickPowerBall);
    wirePowerBall(
        *interstitialPickPowerBall, adsPickPowerBallIsLoading,
        [this](ResultAdsPowerBall r) { report(actForInterstitialPickPowerBall, r); },
        [this] { RequestInterstitialPickPowerBall(); });
    interstitialPickPowerBall->LoadAd(AdRequest::Plain());
    adsPickPowerBallIsLoading = true;
}

// No notice here, unlike ShowInterstitialPowerBall: act is the caller's only sign that no advert
// came up.
void AdManager::ShowInterstitialPickPowerBall(std::function<void()> act) {
    if (interstitialPickPowerBall && interstitialPickPowerBall->IsLoaded() && !adsPickPowerBallIsLoading) {
        interstitialPickPowerBall->Show();
        return;
    }
    RequestInterstitialPickPowerBall();
    if (act) act();
}

void AdManager::DestroyInterstitialPickPowerBall() {
    interstitialPickPowerBall.reset();
    adsPickPowerBallIsLoading = false;
}

// ====================================================================== rewarded video (not in use)

void AdManager::RequestRewardBasedVideo() {
    // Builds a request and sends nothing: the placement is not in use.
    [[maybe_unused]] const AdRequest request = AdRequest::Plain();
}

void AdManager::showRewardVideo(std::function<void()>) {}

// ====================================================================== taps, leaving

void AdManager::ReportRewardAdTap(int level, int watch_vid_ev_button, int watch_vid_ev_button_click_state, int, int,
                                  int watch_vid_ev_cur_diamond) {
    // Counted before the event is built, so the tap is included: with 7 taps stored, the first tap
    // of a run reports 1 and 8.
    ++countClickRewardAds;
    ++countClickRewardAdsAllTime;
    store_->SetInt(CountClickKey, countClickRewardAdsAllTime);
    store_->Save();
    Analytics::LogTypedEvent("watch_video_event",
                             {{"watch_video_event_level", std::to_string(level)},
                              {"watch_vid_ev_button", std::to_string(watch_vid_ev_button)},
                              {"watch_vid_ev_button_click_state ", (long long)watch_vid_ev_button_click_state},
                              {"watch_vid_ev_count_click", std::to_string(countClickRewardAds)},
                              {"watch_vid_ev_count_click_all_time", std::to_string(countClickRewardAdsAllTime)},
                              {"watch_vid_ev_cur_diamond", std::to_string(watch_vid_ev_cur_diamond)}});
}

// Drops the ad objects only: listeners and stored actions stay, so adverts requested later report
// to the same ones.
void AdManager::DestroyAll() {
    DestroyBanner();
    DestroyInterstitialOpenGame();
    DestroyInterstitialQuitGame();
    DestroyInterstitialWinGame();
    DestroyInterstitialPowerBall();
    DestroyInterstitialPickPowerBall();
}

}  // namespace hp
