#pragma once
// AdManager is the game's one advertising service. It wraps the ad network
// (the engine's stand-in: BannerView, InterstitialAd) and offers the screens a
// few placements: a banner, three interstitials tied to moments of the screen
// flow (opening the map, returning home, going on to the next level), each
// behind a process-wide switch of Global that is off by default, and two
// interstitials without a switch that pay for power balls during a level (the
// power ball and the pick power ball). For those two it reports the advert's
// progress to the placement's listener as ResultAdsPowerBall values; the ball
// is earned when the advert opens.
//
// Owners: every listener and every action handed to the service belongs to a
// game object (its screen or level). A report or action whose owner has been
// destroyed reaches nobody; a listener's report is handled on the frame after
// it arrived, by a timed call owned by that object, so it also ends with it.
// A null owner means the whole run.
//
// One ad object per placement at a time: every request that makes a new one
// destroys the old one first, so a report still on its way for the old one is
// dropped. One instance lives for the whole run (AdManager::Instance).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/ObjRef.h"
#include "services/IShellAds.h"
#include "services/ResultAdsPowerBall.h"

namespace hp {

class BannerView;
class GameObject;
class InterstitialAd;
class SettingsStore;

class AdManager : public IShellAds {
public:
    static inline AdManager* Instance = nullptr;

    // Where the taps on power-ball adverts are counted for all time.
    static constexpr std::string_view CountClickKey = "countClick";
    static constexpr const char* NotReadyLog = "Interstitial is not ready yet.";
    static constexpr const char* NotLoadedNotice = "Ads was not loaded !";

    // An action or listener with the object it belongs to.
    template <class Fn>
    struct Owned {
        Fn fn;
        ObjRef owner;
        bool ownerless = true;
        bool attached() const { return fn && (ownerless || owner.get() != nullptr); }
        void set(GameObject* o, Fn f) {
            fn = std::move(f);
            owner = ObjRef(o);
            ownerless = o == nullptr;
        }
        void reset() { *this = {}; }
    };
    using Action = Owned<std::function<void()>>;
    using Listener = Owned<std::function<void(ResultAdsPowerBall)>>;

    // ---- settings: the application's id and each placement's ad unit id ----
    std::string AppID = "hexpop-app";
    std::string BannerAdId = "hexpop/banner/map";
    std::string InterstitialAdIdOpenGame = "hexpop/interstitial/open-game";
    std::string InterstitialAdIdQuitGame = "hexpop/interstitial/quit-game";
    std::string InterstitialAdIdWinGame = "hexpop/interstitial/win-game";
    std::string InterstitialPowerBall = "hexpop/interstitial/power-ball";
    std::string InterstitialPickPowerBall = "hexpop/interstitial/pick-power-ball";

    // ---- the ad objects ----
    std::unique_ptr<BannerView> bannerView;
    std::unique_ptr<InterstitialAd> interstitialOpenGame;
    std::unique_ptr<InterstitialAd> interstitialQuitGame;
    std::unique_ptr<InterstitialAd> interstitialWinGame;
    std::unique_ptr<InterstitialAd> interstitialPowerBall;
    std::unique_ptr<InterstitialAd> interstitialPickPowerBall;

    // ---- listeners, flags, actions, counters ----
    Listener actForInterstitialPowerBall;
    Listener actForInterstitialPickPowerBall;
    bool adsPowerBallIsLoading = false;
    bool adsPickPowerBallIsLoading = false;
    // Set when the service is made; callers read it and take the interstitial path.
    bool showInterstitailOrRewardVideo = false;
    Action actAdsCloseWhenBackFromLevel;
    Action actInterstitialWinGameClosed;
    int32_t countClickRewardAds = 0;
    int32_t countClickRewardAdsAllTime = 0;

    // Makes the service: counters reset, the all-time count read from
    // "countClick" of `store` (none: the process-wide store), the network
    // initialised with AppID, the banner requested.
    explicit AdManager(SettingsStore* store = nullptr);
    ~AdManager() override;
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    // ---- banner (nothing while Global::turnOnBanner is off; show, hide and destroy nothing before it exists) ----
    void RequestBanner();
    void ShowBanner();
    void HideBanner() override;
    void DestroyBanner();

    // ---- open-game interstitial ----
    void RequestInterstitialOpenGame();
    void ShowInterstitialOpenGame();
    void DestroyInterstitialOpenGame();

    // ---- quit-game interstitial: `act` runs when it closes ----
    void RequestInterstitialQuitGame();
    void ShowInterstitialQuitGame(GameObject* owner, std::function<void()> act);
    void DestroyInterstitialQuitGame();

    // ---- win-level interstitial: `act` runs when it closes or cannot be shown ----
    void RequestInterstitialWinGame();
    void ShowInterstitialWinGame(GameObject* owner, std::function<void()> act);
    void DestroyInterstitialWinGame();

    // ---- power ball: `act` of the show is a fallback run when no advert is ready ----
    void setCallBackInterstitalPowerBall(GameObject* owner, std::function<void(ResultAdsPowerBall)> act);
    void RequestInterstitialPowerBall();
    void ShowInterstitialPowerBall(std::function<void()> act = {});
    void DestroyInterstitialPowerBall();

    // ---- pick power ball (as the power ball, without the notice) ----
    void setCallBackInterstitalPickPowerBall(GameObject* owner, std::function<void(ResultAdsPowerBall)> act);
    void RequestInterstitialPickPowerBall();
    void ShowInterstitialPickPowerBall(std::function<void()> act = {});
    void DestroyInterstitialPickPowerBall();

    // ---- a rewarded-video placement that is not in use ----
    void RequestRewardBasedVideo();
    void showRewardVideo(std::function<void()> action);

    // Counts a tap on a power-ball advert ("countClick" flushed at once) and
    // reports "watch_video_event". The two count arguments are not used: the
    // service's own counters are sent.
    void ReportRewardAdTap(int level, int watch_vid_ev_button, int watch_vid_ev_button_click_state,
                           int watch_vid_ev_count_click, int watch_vid_ev_count_click_all_time,
                           int watch_vid_ev_cur_diamond);

    // The six destroy operations (the program is being left).
    void DestroyAll();

    // ---- what the shell asks (IShellAds): the open-game advert, the quit-game advert, releasing everything ----
    void RequestOpenGameAd() override { RequestInterstitialOpenGame(); }
    void ShowQuitGameAd(GameObject* owner, std::function<void()> onClosed) override {
        ShowInterstitialQuitGame(owner, std::move(onClosed));
    }
    void ReleaseAll() override { DestroyAll(); }

    // Where the notice "Ads was not loaded !" is shown (the level screen); without one it is logged.
    void SetNoticeHandler(GameObject* owner, std::function<void(const std::string&)> show);

private:
    void report(const Listener& listener, ResultAdsPowerBall result);
    void notice(const std::string& text);

    SettingsStore* store_ = nullptr;
    Owned<std::function<void(const std::string&)>> notice_;
};

}  // namespace hp
