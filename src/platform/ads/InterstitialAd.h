#pragma once
// InterstitialAd is one full-screen advert of the ad network stand-in, for one
// ad unit id: load it with a request, ask whether it is loaded, show it (a
// sponsor card over everything), destroy it. Its four events are raised by
// the network's delivery on the main thread, never during the call that caused
// them: loaded, failed to load (with a reason), opening (the card is up) and
// closed (the player closed the card). After a close the object is spent and a
// new one is loaded for the next show. Destroying the object (or deleting it)
// drops every report still on its way and takes down its card.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"

namespace hp {

struct AdCore;

class InterstitialAd {
public:
    explicit InterstitialAd(std::string adUnitId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    AdEvent<> OnAdLoaded;
    AdEvent<const std::string&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;

    // Asks for an advert; ignored while a load runs, when loaded or after destroy.
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const;
    // A load has been asked for and not yet answered.
    bool IsLoading() const;
    // Shows the loaded advert; does nothing (one log line) when not loaded or another card is up.
    void Show();
    void Destroy();
    bool IsDestroyed() const;
    const std::string& AdUnitId() const;
    // A number of its own for the whole run (a new object never has an old one's).
    uint64_t Id() const;

private:
    std::shared_ptr<AdCore> core_;
};

}  // namespace hp
