#pragma once
// HomeUI is the home screen ("Home"): the sky with the game's name spelt in
// bubbles, the mascot, the pulsing play button and a row of round buttons
// (settings, more, rate) below it. When it opens, the title cover drops in
// from above while the play button and the row rise from below, one after
// another. Play opens the level map ("MapLevel") once per visit.
//
// The settings panel holds the sound and music switches (stored across
// runs); the "more" panel opens the maker's store page and community page.
// Rate opens the rate dialog (RateGamePopup) in the player's language.
// The back key closes an open panel or the rate dialog; with none open it asks to leave
// (QuitAppPopup), whose yes ends the program. The coin counter at the top opens the coin
// shop. Three editor buttons (map,
// pattern, level generator) are shown only with `--editors`.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Tween.h"

namespace hp {

class CoinField;
class GameObject;
class QuitAppPopup;
class RateGamePopup;
class RectTransform;
class Text;
class ToggleField;
class ToggleSwitch;
class UIButtonSimple;

class HomeUI : public Component {
public:
    static constexpr const char* kSceneName = "Home";
    static constexpr const char* kPlayScene = "MapLevel";
    static constexpr const char* kMapEditorScene = "MapEditor";
    static constexpr const char* kPatternEditorScene = "PatternEditor";
    static constexpr const char* kGenLevelScene = "GenLevelEditor";

    // The editor buttons are shown (the --editors option).
    static inline bool showEditorButtons = false;

    static void RegisterScene();
    static HomeUI* Build();

    UIButtonSimple* btnMapEditor = nullptr;
    UIButtonSimple* btnPatternEditor = nullptr;
    UIButtonSimple* btngenLevel = nullptr;
    ToggleField* settingField = nullptr;
    ToggleField* moreField = nullptr;
    ToggleSwitch* tgSound = nullptr;
    ToggleSwitch* tgMusic = nullptr;
    QuitAppPopup* confirmPopup = nullptr;
    RateGamePopup* rateGamePopup = nullptr;
    // The coin counter (top left); a tap opens the coin shop.
    CoinField* coinField = nullptr;
    std::string bgm = "MusicHome";
    bool isTapped = false;
    bool isShowingExitAds = false;
    bool isInstantQuit = false;
    RectTransform* forceBG = nullptr;
    UIButtonSimple* playBtn = nullptr;
    std::vector<RectTransform*> buttons;
    Text* txtLevel = nullptr;
    // The full-screen catcher behind an open panel: a tap on it closes the panel.
    GameObject* outside = nullptr;
    std::string moreGamesAddress;
    std::string followAddress;

    void OnTapToStart();
    void OnSettingButton();
    void OnMoreButton();
    void OnRateButton();
    void OnMoreGamesButton();
    void OnFollowFBButton();
    void ShowRateGame();
    void OnRateMeButton();
    void OnDislikeButton();
    void OnNoThanks();
    void OnQuitButton();
    void OnCloseQuit();
    void OnMapEditorClick();
    void OnPatternEditorClick();
    void OnGenLevelEditorClick();

    // No exit confirmation up and neither panel open.
    bool CanShowExit() const;
    // The back key (Escape on desktop).
    void OnBackKey();

    void start() override;
    void update(float dt) override;

private:
    // Everything waits off screen: the cover above, the play button and the row below.
    void PlaceOffScreen();
    void SlideIn();
    void OpenEditor(const char* scene);
    bool Switch(const std::string& scene);
    Tween pulse_;
    float coverRestY_ = 0, playRestY_ = 0;
    std::vector<float> buttonRestY_;
};

}  // namespace hp
