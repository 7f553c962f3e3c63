#pragma once
// BannerView is a banner of the ad network stand-in: a strip of the standard
// banner size at the top or bottom of the screen, for one ad unit id. Load it
// with a request; once filled it is on screen until hidden (as a real SDK's
// banner is), above the game's screens and across scene changes. Show, Hide
// and Destroy do what they say; after Destroy nothing does anything. Taps on
// the strip do nothing but are not passed to the game.
#include <memory>
#include <string>

#include "platform/ObjRef.h"
#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"

namespace hp {

struct AdCore;

enum class AdSize { Banner };
enum class AdPosition { Top, Bottom };

class BannerView {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    AdEvent<> OnAdLoaded;
    AdEvent<const std::string&> OnAdFailedToLoad;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();

    bool IsLoaded() const;
    bool IsDestroyed() const;
    // Loaded and not hidden: the strip is on screen.
    bool IsVisible() const;
    const std::string& AdUnitId() const;

    // The network's delivery: the load was answered.
    void OnLoadAnswered(bool filled);

private:
    void updateStrip();

    std::shared_ptr<AdCore> core_;
    AdPosition position_;
    bool hidden_ = false;
    ObjRef strip_;
};

}  // namespace hp
