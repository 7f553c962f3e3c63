#pragma once
// UISfxController holds the sounds of screens and popups by name (scene
// switches, popups, settings, the home screen, victory and defeat, the shop),
// and the music of the home screen, the map and the save-me offer. Lists pick
// one of their clips at each play. The clips are the ones tools/sfxgen writes
// into content/Sounds.
#include "services/SfxRegistry.h"

namespace hp {

class UISfxController : public SfxRegistry {
public:
    // The registry of this run (the most recently created one), or null.
    static inline UISfxController* Instance = nullptr;

    UISfxController();
    ~UISfxController() override;

    SoundClip SfxScreenSwitchingIn;
    SoundClip SfxScreenSwitchingOut;
    SoundClip SfxPopUpShow;
    SoundClip SfxPopUpHide;
    SoundClip SfxPopupYes;
    SoundClip SfxPopupNo;
    SoundClip SfxPopupClose;
    SoundClip SfxSettingOn;
    SoundClip SfxSettingSound;
    SoundClip SfxSettingMusic;
    SoundClip SfxHomeButton;
    SoundClip SfxReplayButton;
    SoundClip SfxNextButton;
    SoundClip SfxQuitGamePopup;
    SoundClip SfxBackButton;
    SoundClip SfxShareButton;
    SoundClip SfxVictory;
    SoundClip SfxRatingStars;  // one of 3 at random
    SoundClip SfxVoiceVictory;  // one of 2 at random
    SoundClip SfxVoiceFailed;  // one of 2 at random
    SoundClip SfxSaveMe;
    SoundClip SfxLevelSelectButton;
    SoundClip SfxHomeLike;
    SoundClip SfxHomeSocial;
    SoundClip SfxHomeFacebook;
    SoundClip SfxCoinButton;
    SoundClip SfxBuyNotEnoughCoin;
    SoundClip SfxIAPComplete;
    SoundClip SfxBoostReceived;
    SoundClip SfxComboButton;
    SoundClip SfxPowerupChosen;
    SoundClip SfxFailed;
    SoundClip SfxComboPack;
    SoundClip SfxShopButton;
    SoundClip SfxLifeButton;
    SoundClip SfxShopCharacterTransition;
    SoundClip SfxBuyButton;
    SoundClip SfxBuySuccess;
    SoundClip SfxBuyNotEnoughCoinOK;
    SoundClip SfxComboFill;
    SoundClip SfxVoiceCharacters;
    SoundClip SfxWarning;

    // Music pieces of the screens.
    SoundClip MusicHome;
    SoundClip MusicMap;
    SoundClip MusicSaveMe;
};

}  // namespace hp
