#pragma once
// IGameUIListener is how the level screen's overlay hands the player's choices
// back to the level flow: the buttons of the victory, defeat and error popups,
// the settings panel's replay and home, the home button and back key, the
// advert behind the save-me offer, and a few notices (a popup shown, the rate
// dialog due). The level flow implements it; every method has a harmless
// default so a screen can be shown on its own (tools, tests of one popup).
#include <functional>
#include <string>

namespace hp {

// What became of the advert that pays for a save-me offer. NotReady: no
// advert could be shown (the take button works again).
enum class SaveMeAdResult { FailedToLoad, Closed, Rewarded, NotReady };

class IGameUIListener {
public:
    virtual ~IGameUIListener() = default;

    // Replay: the victory and defeat popups' replay buttons, the settings
    // panel's replay (the level flow asks "Replay?" itself while playing).
    virtual void OnReplayButton() {}
    // The victory popup's next-level button.
    virtual void NextLevel() {}
    // Back to the level map: the victory popup's home, the defeat popup's
    // home, the level-error panel's button.
    virtual void BackToHome() {}
    // The home button and the back key while playing (the level flow asks
    // "QUIT GAME?" once a ball has been fired).
    virtual void QuitGame() {}
    // The level is being played (the back key quits only then).
    virtual bool IsLevelPlaying() const { return false; }

    // The save-me take button: show the advert and call `report` with its
    // outcome (on any later frame). Without an advert service the offer is
    // simply granted.
    virtual void OnSaveMeWatchAd(std::function<void(SaveMeAdResult)> report) { report(SaveMeAdResult::Rewarded); }

    // The defeat popup has been opened (the level flow counts defeats).
    virtual void OnDefeatShown() {}
    // The rate dialog is due after this victory.
    virtual void OnRateGame() {}
    // A screen or popup was shown, for the analytics service.
    virtual void OnScreenShown(const std::string& /*screen*/, const std::string& /*className*/) {}
};

}  // namespace hp
