#pragma once
// GameUI is the overlay of the level screen: the top bar with the settings
// gear, the level, the score counting up in the game's number format, the star
// bar whose three stars light at their thresholds, the balls left, the freed
// targets, floating score and combo labels, the big centre text, confetti,
// the level background, and the popups that end or interrupt a level
// (victory, defeat, save me, confirmation, notice, level error). It holds no
// rules: the level flow and the board controller call it with what to show,
// and the player's choices go back through an IGameUIListener.
//
// One GameUI exists per level screen (GameUI::Instance()). The bottom bar of
// special-ball slots is built by its own code into `BottomBar`.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "common/BubbleTypes.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace hp {

class AdsQuestPopup;
class AudioSwitches;
class Canvas;
class DefeatPopup;
class GameObject;
class IGameUIListener;
class Image;
class LevelBackground;
class LevelErrorPopup;
class LevelTutorial;
class ObjectPool;
class RectTransform;
class ReplayPopup;
class SaveMePopup;
class SettingField;
class SettingsAudioSwitches;
class SettingsStore;
class SimplePopup;
class Text;
class TutorialPopup;
class UIEnergyBar;
class VictoryPopup;
class RateGamePopup;

struct GameUIOptions {
    IGameUIListener* listener = nullptr;
    // The audio controller's switches; none: kept in the settings store.
    AudioSwitches* audio = nullptr;
    // Where "IsDoneRating" (and, without `audio`, the switches) live; none:
    // the player data owner's store, else the process-wide one.
    SettingsStore* store = nullptr;
    // The pool of "ScoreText" and "TMPCombo"; none: the main pool, else one of its own.
    ObjectPool* pool = nullptr;
    // The picture behind the field (a world sprite following the camera).
    bool withBackground = true;
    int sortOrder = 0;
};

class GameUI : public Component {
public:
    static GameUI* create(const GameUIOptions& options = {});
    static GameUI* Instance();

    // Pieces of the screen.
    Canvas* canvas = nullptr;
    Text* txtScore = nullptr;
    Text* txtTotalBallCount = nullptr;
    Text* txtTotalTargetCount = nullptr;
    Text* txtLevel = nullptr;
    RectTransform* ballCounterHolder = nullptr;
    RectTransform* targetCounterHolder = nullptr;
    // The bird icon of the target counter (the goal of a freed target's bird).
    RectTransform* targetIcon = nullptr;
    UIEnergyBar* ratingBar = nullptr;
    std::array<Image*, 3> ratingStars{};
    std::array<float, 3> ratingScorePercent{};
    int activeRatingStar = 0;
    SettingField* settingField = nullptr;
    ReplayPopup* replayPopup = nullptr;
    DefeatPopup* defeatPopup = nullptr;
    VictoryPopup* victoryPopup = nullptr;
    SaveMePopup* saveMePopup = nullptr;
    SimplePopup* noInternetPopup = nullptr;
    LevelErrorPopup* levelErrorPopup = nullptr;
    RateGamePopup* rateGamePopup = nullptr;
    TutorialPopup* tutorialPopup = nullptr;
    AdsQuestPopup* adsQuestPopup = nullptr;
    LevelTutorial* levelTutorial = nullptr;
    LevelBackground* bg = nullptr;
    std::vector<std::string> backgrounds;
    RectTransform* BottomBar = nullptr;
    GameObject* textEffect = nullptr;
    Text* textEffectLabel = nullptr;
    RectTransform* floatingLayer = nullptr;

    void setListener(IGameUIListener* l) { listener_ = l; }
    IGameUIListener* listener() const { return listener_; }
    SettingsStore& store() const { return *store_; }
    ObjectPool* pool() const { return pool_; }

    // Level start.
    void SetUpBg(int index);
    void SetUpRatingScores(const std::array<float, 3>& percents);
    void SetLevelNumber(int level);
    int levelNumber() const { return level_; }

    // Counters.
    void UpdateScore(long long totalValue, long long addedAmount, float delay);
    void UpdateRating(float percent, float delay);
    void UpdateTotalBallCount(int value);
    void scaleEffectTotalBall();
    void UpdateTotalTargetCount(int current, int total);
    // World position of the target counter's bird icon (none while the counter is hidden).
    std::optional<Vec2> TargetIconWorldPosition() const;
    // A freed target's bird arrived: the icon pulses.
    void pulseTargetIcon();

    // Effects. World positions are mapped through the main camera (design
    // pixels when there is none).
    void ShowScoreText(Vec2 worldPos, int value, float delay);
    void ShowScoreTextOnBag(float worldX, int value, float delay);
    void showTextEffectCombo(Vec2 worldPos, const std::string& str);
    void showTextEffect(const std::string& text, Color c);
    void showConfettiEffect();
    bool isConfettiShowing() const { return confettiShowing_; }
    void ChangeBgBrightness(bool isDark);

    // Popups.
    void ShowGameEndState(GameState state, int rating, long long score, bool isHighestScore);
    void ShowSaveMe(float time, std::function<void()> onSaveDone, std::function<void()> onIgnore);
    void ShowConfirmPopup(const std::string& content, std::function<void()> onConfirm);
    void OnQuit();
    void showPopupToast(const std::string& str);
    void hidePopupToast();
    // The offer popup with picture `index`; its buttons run the two actions (which hide it when they want).
    void showAdsQuestPopup(int index, std::function<void()> okAct, std::function<void()> cancerAct);
    void hideAdsQuestPopup();
    // Shown instead of a level whose document cannot be played; the button
    // (and the back key) leads back to the map through BackToHome().
    void ShowLevelError(const std::string& message);
    // Any popup of the screen is on screen (showing, shown or hiding).
    bool anyPopupVisible() const;

    void start() override;
    void update(float dt) override;
    void onDestroy() override;

private:
    void build(const GameUIOptions& o);
    void buildHud(GameObject* root);
    void buildPopups(GameObject* root);
    void registerTemplates();
    void checkRatingStars(float percent);
    void lightStar(int index);
    void ShowVictory(int rating, long long score, bool isHighestScore);
    void ShowDefeated();
    void ShowRateGameIfDue();
    Vec2 worldToLayer(Vec2 worldPos) const;
    GameObject* spawnLabel(const char* templ, const std::string& text);
    // A rising score label at `pos` of the floating layer, joined to a young label nearby when there is one.
    void showScoreLabel(Vec2 pos, int value);
    // `pos` moved so that a label of text `t` stays inside the screen and below the top bar all its rise.
    Vec2 clampFloating(Text* t, Vec2 pos, float rise) const;
    // A label of the top bar shown at `size`, or smaller when its text is wider than its box.
    static void fitLabel(Text* t, float size);

    // Score labels on screen, for joining the next score to one of them.
    struct ScoreLabel {
        uint64_t id = 0;
        uint32_t life = 0;
        Vec2 origin;
        int value = 0;
        double shownAt = 0;
    };
    std::vector<ScoreLabel> scoreLabels_;

    IGameUIListener* listener_ = nullptr;
    SettingsStore* store_ = nullptr;
    std::unique_ptr<SettingsAudioSwitches> ownAudio_;
    ObjectPool* pool_ = nullptr;
    int level_ = 0;
    bool confettiShowing_ = false;
    uint64_t bgId_ = 0;
};

}  // namespace hp
