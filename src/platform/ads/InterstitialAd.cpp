/*
 * Guards the life of one interstitial by the state in its AdCore, which AdNetwork shares. A load
 * starts only from New, Failed or Closed, and a card is asked for only from Loaded. Loading and
 * showing themselves are handed to AdNetwork.
 */
#include "platform/ads/InterstitialAd.h"

#include "platform/Log.h"
#include "platform/ads/AdNetwork.h"

namespace hp {

InterstitialAd::InterstitialAd(std::string adUnitId) : core_(AdNetwork::NewCore(adUnitId)) {
    core_->interstitial = this;
}

InterstitialAd::~InterstitialAd() { Destroy(); }

void InterstitialAd::LoadAd(const AdRequest&) {
    using S = AdCore::State;
    if (core_->state == S::Loading || core_->state == S::Loaded || core_->state == S::Showing ||
        core_->state == S::Destroyed)
        return;
    AdNetwork::StartLoad(core_);
}

bool InterstitialAd::IsLoaded() const { return core_->state == AdCore::State::Loaded; }
bool InterstitialAd::IsLoading() const { return core_->state == AdCore::State::Loading; }
bool InterstitialAd::IsDestroyed() const { return core_->state == AdCore::State::Destroyed; }
const std::string& InterstitialAd::AdUnitId() const { return core_->unitId; }
uint64_t InterstitialAd::Id() const { return core_->id; }

void InterstitialAd::Show() {
    if (!IsLoaded()) {
        Log::info("ads: " + core_->unitId + " is not loaded; nothing is shown");
        return;
    }
    // A refused show is not queued here: the caller has to call Show again.
    if (!AdNetwork::OpenCard(core_)) Log::info("ads: another advert is on screen; " + core_->unitId + " waits");
}

void InterstitialAd::Destroy() {
    if (core_->state == AdCore::State::Destroyed) return;
    // Read before the state is overwritten, since it decides whether AdNetwork must still take a
    // card down at the end.
    const bool showing = core_->state == AdCore::State::Showing;
    core_->state = AdCore::State::Destroyed;
    core_->interstitial = nullptr;
    OnAdLoaded.clear();
    OnAdFailedToLoad.clear();
    OnAdOpening.clear();
    OnAdClosed.clear();
    if (showing) AdNetwork::CardGone(core_->id);
}

}  // namespace hp
