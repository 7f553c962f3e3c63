// Every sound the game's two sound banks name, and every music piece the screens
// play, exists in content/Sounds/ and loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/audio/AudioSystem.h"

namespace {

// Checks the sound names against an AudioSystem opened on the content folder. Single names must be
// known as clips, and the effects among them must also load; the list names are first expanded
// into their variants, each of which must load. Since a list plays one variant at random, a broken
// one would be heard as a gap only now and then, so all of them are tried here. A sound newly
// named in the game has to be added to these tables to be covered.
const char* const kSingle[] = {
    "SfxBallShot", "SfxPowerupShot", "SfxSwitchBubble", "SfxBubbleBounce", "SfxBubbleBounceWooden2",
    "SfxTargetBall", "SfxMetal", "SfxMetalVanish", "SfxMagicBrick", "SfxExplosion1", "SfxExplosion2",
    "SfxLightning", "SfxRainbow", "SfxRainbowFlower", "SfxShuriken", "SfxHammer", "SfxBomb", "SfxTriBomb",
    "SfxDynamite", "SfxPowerUpFill", "SfxPowerUpFull", "SfxPowerUpAdd", "SfxScreenSwitchingIn",
    "SfxScreenSwitchingOut", "SfxPopUpShow", "SfxPopUpHide", "SfxPopupYes", "SfxPopupNo", "SfxPopupClose",
    "SfxSettingOn", "SfxSettingSound", "SfxSettingMusic", "SfxHomeButton", "SfxReplayButton", "SfxNextButton",
    "SfxQuitGamePopup", "SfxBackButton", "SfxShareButton", "SfxVictory", "SfxSaveMe", "SfxLevelSelectButton",
    "SfxHomeLike", "SfxHomeSocial", "SfxHomeFacebook", "SfxCoinButton", "SfxBuyNotEnoughCoin", "SfxIAPComplete",
    "SfxBoostReceived", "SfxComboButton", "SfxPowerupChosen", "SfxFailed", "SfxComboPack", "SfxShopButton",
    "SfxLifeButton", "SfxShopCharacterTransition", "SfxBuyButton", "SfxBuySuccess", "SfxBuyNotEnoughCoinOK",
    "SfxComboFill", "SfxVoiceCharacters", "SfxWarning",
    "MusicHome", "MusicMap", "MusicSaveMe", "MusicLevel1", "MusicLevel2", "MusicLevel3", "MusicLevel4", "MusicLevel5"};

// Lists of the banks (one picked at random) and the star sounds: at least two entries each.
const char* const kLists[] = {"SfxBallPops", "SfxBubbles", "SfxBrickCracks", "SfxIceCracks", "SfxCompleteBallShots",
                              "SfxCompleteBallXs", "SfxVoiceVictory", "SfxVoiceFailed", "SfxRatingStars"};

}  // namespace

TEST(SoundBank, EveryNamedSoundExistsAndLoads) {
    hp::AudioSystem::Options o;
    // Opens without real sound hardware, so the test can run on a machine that has none.
    o.dummyDevice = true;
    o.soundFolder = std::filesystem::path(HEXPOP_CONTENT_DIR) / "Sounds";
    hp::AudioSystem audio(o);
    ASSERT_TRUE(audio.open());
    for (const char* name : kSingle) {
        SCOPED_TRACE(name);
        // An assertion, so the first missing clip ends the whole test, while a clip that fails to
        // load is noted and the loop goes on.
        ASSERT_TRUE(audio.hasClip(name));
        // Matches the prefix at position 0 only. Music pieces are checked for presence and not
        // preloaded.
        if (std::string(name).rfind("Music", 0) != 0) {
            EXPECT_TRUE(audio.preload(name));
        }
    }
    for (const char* base : kLists) {
        SCOPED_TRACE(base);
        const auto names = audio.variantsOf(base);
        // Fewer than two variants would mean the random choice has nothing to choose from.
        EXPECT_GE(names.size(), 2u);
        for (const auto& n : names) EXPECT_TRUE(audio.preload(n)) << n;
    }
    EXPECT_EQ(audio.variantsOf("SfxRatingStars").size(), 3u);  // one per star
}
