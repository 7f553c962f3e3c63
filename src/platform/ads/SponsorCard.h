#pragma once
// SponsorCard is what the ad network stand-in shows for an interstitial: a
// full-screen card over every screen of the game (and across scene changes)
// with a sample sponsor, an "Ad" badge, a countdown ring and, once the ring
// has run out, a close button (the back key closes it too from then on). It
// swallows every touch and the back key while it is up. Its countdown runs on
// real time, since game time stands still under it. With `autoClose` it closes
// itself when the countdown ends (a headless run: on its first frame).
//
// The same file builds the banner strip of BannerView.
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/ads/AdNetworkSettings.h"

namespace hp {

class Button;
class GameObject;
class Image;
class Text;

class SponsorCard : public Component {
public:
    // Builds and shows the card of ad `coreId`.
    static SponsorCard* Open(const std::string& unitId, uint64_t coreId, const AdNetworkSettings& settings);
    // Builds a banner strip (a root object of its own that survives scene changes).
    static GameObject* OpenBanner(const std::string& unitId, bool top);

    Text* title = nullptr;
    Text* countdown = nullptr;
    Image* ring = nullptr;  // the countdown's fill
    Button* closeButton = nullptr;

    float secondsLeft() const { return left_; }
    // The close button is there.
    bool canClose() const { return left_ <= 0; }
    // The player closes the card (the close button, the back key once it may close).
    void Close();

    void update(float dt) override;
    void onDestroy() override;

private:
    void refresh();

    GameObject* ringHolder_ = nullptr;
    uint64_t coreId_ = 0;
    float total_ = 0;
    float left_ = 0;
    bool autoClose_ = false;
    bool closed_ = false;
    int keyListener_ = -1;
};

}  // namespace hp
