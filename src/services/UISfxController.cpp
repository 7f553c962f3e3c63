/*
 * Fills the set of screen, popup and music sounds by pairing each clip field with a text name
 * through the inherited Single and List calls, all during construction. The name passed equals the
 * field's own name, so renaming a field means changing both places and any code that looks the
 * sound up by text. The finished object then publishes itself in Instance, and the destructor
 * withdraws it again.
 */
#include "services/UISfxController.h"

namespace hp {

UISfxController::UISfxController() {
    Single(SfxScreenSwitchingIn, "SfxScreenSwitchingIn");
    Single(SfxScreenSwitchingOut, "SfxScreenSwitchingOut");
    Single(SfxPopUpShow, "SfxPopUpShow");
    Single(SfxPopUpHide, "SfxPopUpHide");
    Single(SfxPopupYes, "SfxPopupYes");
    Single(SfxPopupNo, "SfxPopupNo");
    Single(SfxPopupClose, "SfxPopupClose");
    Single(SfxSettingOn, "SfxSettingOn");
    Single(SfxSettingSound, "SfxSettingSound");
    Single(SfxSettingMusic, "SfxSettingMusic");
    Single(SfxHomeButton, "SfxHomeButton");
    Single(SfxReplayButton, "SfxReplayButton");
    Single(SfxNextButton, "SfxNextButton");
    Single(SfxQuitGamePopup, "SfxQuitGamePopup");
    Single(SfxBackButton, "SfxBackButton");
    Single(SfxShareButton, "SfxShareButton");
    Single(SfxVictory, "SfxVictory");
    // The last argument is the number of clips behind the name: 3 here, 2 for the voice lists
    // below.
    List(SfxRatingStars, "SfxRatingStars", 3);
    List(SfxVoiceVictory, "SfxVoiceVictory", 2);
    List(SfxVoiceFailed, "SfxVoiceFailed", 2);
    Single(SfxSaveMe, "SfxSaveMe");
    Single(SfxLevelSelectButton, "SfxLevelSelectButton");
    Single(SfxHomeLike, "SfxHomeLike");
    Single(SfxHomeSocial, "SfxHomeSocial");
    Single(SfxHomeFacebook, "SfxHomeFacebook");
    Single(SfxCoinButton, "SfxCoinButton");
    Single(SfxBuyNotEnoughCoin, "SfxBuyNotEnoughCoin");
    Single(SfxIAPComplete, "SfxIAPComplete");
    Single(SfxBoostReceived, "SfxBoostReceived");
    Single(SfxComboButton, "SfxComboButton");
    Single(SfxPowerupChosen, "SfxPowerupChosen");
    Single(SfxFailed, "SfxFailed");
    Single(SfxComboPack, "SfxComboPack");
    Single(SfxShopButton, "SfxShopButton");
    Single(SfxLifeButton, "SfxLifeButton");
    Single(SfxShopCharacterTransition, "SfxShopCharacterTransition");
    Single(SfxBuyButton, "SfxBuyButton");
    Single(SfxBuySuccess, "SfxBuySuccess");
    Single(SfxBuyNotEnoughCoinOK, "SfxBuyNotEnoughCoinOK");
    Single(SfxComboFill, "SfxComboFill");
    Single(SfxVoiceCharacters, "SfxVoiceCharacters");
    Single(SfxWarning, "SfxWarning");
    Single(MusicHome, "MusicHome");
    Single(MusicMap, "MusicMap");
    Single(MusicSaveMe, "MusicSaveMe");
    // Set last, so Instance is not pointed at this controller while its clips are still
    // unregistered.
    Instance = this;
}

UISfxController::~UISfxController() {
    // A newer controller may have taken Instance over already; clearing it without this check
    // would drop the live one.
    if (Instance == this) Instance = nullptr;
}

}  // namespace hp
