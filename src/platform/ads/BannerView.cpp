/*
 * Keeps a banner's strip in step with the load state in its AdCore, which AdNetwork shares, and
 * with the hidden flag. The constructor puts the banner's address in the core, and Destroy takes
 * it out again. Show, Hide, Destroy and the answer to a load all end in updateStrip, the one place
 * where the strip is built or removed.
 */
#include "platform/ads/BannerView.h"

#include "platform/GameObject.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/SponsorCard.h"

namespace hp {

BannerView::BannerView(std::string adUnitId, AdSize, AdPosition position)
    : core_(AdNetwork::NewCore(adUnitId)), position_(position) {
    core_->banner = this;
}

BannerView::~BannerView() { Destroy(); }

void BannerView::LoadAd(const AdRequest&) {
    if (core_->state == AdCore::State::Destroyed || core_->state == AdCore::State::Loading) return;
    AdNetwork::StartLoad(core_);
}

void BannerView::OnLoadAnswered(bool filled) {
    if (filled)
        OnAdLoaded.raise();
    else
        OnAdFailedToLoad.raise("No fill");
    updateStrip();
}

void BannerView::Show() {
    if (IsDestroyed()) return;
    hidden_ = false;
    updateStrip();
}

void BannerView::Hide() {
    if (IsDestroyed()) return;
    hidden_ = true;
    updateStrip();
}

void BannerView::Destroy() {
    if (IsDestroyed()) return;
    core_->state = AdCore::State::Destroyed;
    core_->banner = nullptr;
    OnAdLoaded.clear();
    OnAdFailedToLoad.clear();
    updateStrip();
}

bool BannerView::IsLoaded() const { return core_->state == AdCore::State::Loaded; }
bool BannerView::IsDestroyed() const { return core_->state == AdCore::State::Destroyed; }
bool BannerView::IsVisible() const { return IsLoaded() && !hidden_; }
const std::string& BannerView::AdUnitId() const { return core_->unitId; }

// Acts only when the strip and IsVisible() disagree, so repeated calls never build a second one.
// Destroy has to set its state before calling here, or a loaded banner would still count as
// visible.
void BannerView::updateStrip() {
    GameObject* strip = strip_.get();
    if (IsVisible() && !strip) {
        strip_ = ObjRef(SponsorCard::OpenBanner(core_->unitId, position_ == AdPosition::Top));
    } else if (!IsVisible() && strip) {
        strip_ = ObjRef();
        GameObject::Destroy(strip);
    }
}

}  // namespace hp
