#pragma once
// MapUIManager runs the level map ("MapLevel"): it builds the four map pieces
// with their nodes, the avatar, the touch surface, the home button, the level
// popup and the rate dialog; opens the map at the level just played (or the
// player's current one); shows the banner and the open-game advert when the
// switches allow; and handles the back key, which at the second start of the
// program offers the rate dialog once and otherwise goes home. Stars that
// the level just played earned since the map last showed it pop in.
//
// The map ends at the last level the game can play: the last of an unbroken
// run of level documents from 1, or, with every document up to 300 there (the
// later levels reuse them), at MapLayout::endlessLastLevel. A current level
// beyond it (an edited save) is shown as everything won. With `--editors` a
// shortcut in the top right plays any level number.
#include <string>

#include "platform/Component.h"

namespace hp {

class LevelInfo;
class RateGamePopup;
class RectTransform;
class Text;
class TouchPadSelectLevel;
class UIButtonSimple;
class XMLRate;

class MapUIManager : public Component {
public:
    static constexpr const char* kSceneName = "MapLevel";
    static constexpr const char* kHomeScene = "Home";
    static constexpr const char* kGameScene = "Game";

    static inline MapUIManager* Instance = nullptr;
    // The designers' level shortcut is shown (the --editors option).
    static inline bool showShortcut = false;

    static void RegisterScene();
    static MapUIManager* Build();

    // The rate dialog texts, loaded once per run wherever first needed.
    static const XMLRate& rateLanguage();
    // The last level the map shows for the level documents there are now.
    static int LastLevel();

    TouchPadSelectLevel* touchPad = nullptr;
    LevelInfo* lvInfoPopup = nullptr;
    RateGamePopup* rateGamePopup = nullptr;
    RectTransform* characterLevel = nullptr;
    UIButtonSimple* btnHome = nullptr;
    Text* txtStars = nullptr;
    Text* inpPreselectLevel = nullptr;
    int preselectLevel = 1;
    std::string bgm = "MusicMap";

    // The rate dialog at the second start: true when it was shown.
    bool isSecondTimePlayGame();
    // The level whose new stars pop in on this visit, or 0.
    int newStarsLevel() const { return newStarsLevel_; }
    void OnLevelSelect(int level, int rate);
    void OnRateButton();
    void OnRateMeButton();
    void OnDislikeButton();
    void OnNoThanks();
    // The shortcut's text changed: a whole number becomes the level to play.
    void OnPreselectLevel(const std::string& text);
    void OnPreselectPlayButton();
    void OnHomeButton();
    void OnBackKey();

    void awake() override;
    void start() override;
    void update(float dt) override;
    void onDestroy() override;

private:
    bool Switch(const std::string& scene);
    void StepShortcut(int by);
    // The level whose stars rose since the map last showed it (they pop in), or 0.
    int newStarsLevel_ = 0;
};

}  // namespace hp
