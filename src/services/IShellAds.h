#pragma once
// IShellAds is what the program's shell (preload, home screen, exit
// confirmation) asks of the ad service: load the open-game ad, hide the
// banner, show the quit-game ad and run an action once it closes, and release
// the banner and the interstitials when the program ends. The ad service
// implements it and is set as IShellAds::Instance; with none set (or with
// the quit-game ad switched off) nothing happens and the action is not run.
#include <functional>

namespace hp {
class GameObject;
}

namespace hp {

class IShellAds {
public:
    virtual ~IShellAds() = default;

    // The ad service of this run, or null.
    static inline IShellAds* Instance = nullptr;

    virtual void RequestOpenGameAd() = 0;
    virtual void HideBanner() = 0;
    // Shows the quit-game ad; `onClosed` runs when it closes, unless `owner` has ended by then.
    virtual void ShowQuitGameAd(GameObject* owner, std::function<void()> onClosed) = 0;
    // Frees the banner and every interstitial (the program is ending).
    virtual void ReleaseAll() = 0;
};

}  // namespace hp
