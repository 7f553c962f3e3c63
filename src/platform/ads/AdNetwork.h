#pragma once
// AdNetwork is the game's stand-in for a mobile ad network's SDK. It has the
// SDK's shape (initialise with an application id; banner views and
// interstitial objects per ad unit id, each loaded with a request, see
// BannerView and InterstitialAd) and sends nothing anywhere: a load is
// answered, filled or not, by the network's own settings (fill rate, latency),
// and a shown interstitial is a sponsor card drawn by the engine (SponsorCard)
// over everything, with a countdown and a close button.
//
// Delivery rule: every answer and report (loaded, failed to load, opening,
// closed) is queued and given out on the main thread at the end of a frame,
// never on the frame that caused it, in the order it was queued among those
// that are due. A report for an ad object that has been destroyed meanwhile
// is dropped: it reaches nobody.
//
// While a card is on screen the game is paused as a phone pauses an app under
// a full-screen advert: game time stands still (Time::timeScale 0) and the
// sound is held silent (AudioInterruption); both come back when it closes.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ads/AdNetworkSettings.h"

namespace hp {

class BannerView;
class InterstitialAd;
class SponsorCard;

// The shared state of one ad object, kept by the object and (weakly) by the
// reports queued for it.
struct AdCore {
    enum class State { New, Loading, Loaded, Failed, Showing, Closed, Destroyed };
    uint64_t id = 0;
    std::string unitId;
    State state = State::New;
    InterstitialAd* interstitial = nullptr;
    BannerView* banner = nullptr;
};

class AdNetwork {
public:
    enum class Report { Loaded, FailedToLoad, Opening, Closed };

    // Starts the SDK for an application; loads before this fail.
    static void Initialize(const std::string& appId);
    static bool IsInitialized();
    static const std::string& AppId();

    static void Configure(const AdNetworkSettings& settings);
    static const AdNetworkSettings& Settings();

    // Loads asked for so far, reports waiting to be given out.
    static int LoadsRequested();
    static int PendingReports();
    // The card of the interstitial on screen, or null.
    static SponsorCard* ShownCard();
    static bool IsCardShowing() { return ShownCard() != nullptr; }

    // Forgets everything (queued reports, the card, the settings, the
    // application id) and gives back game time and sound (tests, a new run).
    static void Reset();

    // ---- for the ad objects ----
    static std::shared_ptr<AdCore> NewCore(const std::string& unitId);
    // Starts a load: the answer is queued after the settings' latency.
    static void StartLoad(const std::shared_ptr<AdCore>& core);
    // Queues a report due `delay` real seconds from now.
    static void Post(const std::shared_ptr<AdCore>& core, Report report, float delay = 0,
                     const std::string& message = {});
    // Opens the sponsor card of a loaded interstitial; false when one is already up.
    static bool OpenCard(const std::shared_ptr<AdCore>& core);
    // The card of `core` has been closed by the player (or by itself).
    static void CardClosed(uint64_t coreId);
    // The card went away without a close (its ad object was destroyed, the run ended).
    static void CardGone(uint64_t coreId, bool destroyCard = true);
    // Gives out the reports that are due (the end-of-frame hook).
    static void DeliverDue();
};

}  // namespace hp
