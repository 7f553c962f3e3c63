#pragma once
// GameController runs one level on the level screen ("Game"): it loads the
// level document (or shows why it cannot), builds the rules record, the
// character and the field, flies the camera down to the cannon and starts
// play; it keeps the ball and target counts, ends the level with the
// cannon's end-of-turn checks, offers one save-me (10 s, 5 more balls, at
// most two stars), turns the balls left at a win into points, saves the
// result through the player data owner, reports it to the analytics service
// and leaves for the next level, a restart or the level map.
//
// It is the level side of every hook of the screen: the field's
// (ILevelHooks, IFieldUI), the cannon's (ICannonLevelHooks),
// the overlay's (IGameUIListener), the rules record's (Game::IScoreHost) and
// the score bags' (CountScore::IHost). One exists per level screen,
// reachable as GameController::instance; every level start is a fresh load
// of the scene, so every field starts at its initial value.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/IFieldUI.h"
#include "board/ILevelHooks.h"
#include "levels/XMLLevel.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "play/CountScore.h"
#include "play/Game.h"
#include "shooter/ICannonLevelHooks.h"
#include "ui/IGameUIListener.h"
#include "ui/ISpecialBulletHost.h"

namespace hp {

class BaseBubble;
class BaseCharacter;
class BubbleController;
class CannonController;
class GameUI;
class ILevelBalancer;
class MonkeyPowerBall;
class SpecialBulletBar;
class Transform;

class GameController : public Component,
                       public ILevelHooks,
                       public ICannonLevelHooks,
                       public IGameUIListener,
                       public IFieldUI,
                       public Game::IScoreHost,
                       public CountScore::IHost,
                       public ISpecialBulletHost {
public:
    static inline GameController* instance = nullptr;
    // Earned a power ball in this level.
    static inline bool isAvailablePowerBall = false;
    // The difficulty balancer (none: every level keeps its document's budget).
    static inline ILevelBalancer* balancer = nullptr;

    // The scene switch of every way out; none: SceneManager::loadScene.
    static inline std::function<void(const std::string&)> switchScene;
    // Where "Home", "Back to Map" and the quit question lead: the level map.
    // Until the map exists the program points this at the home screen.
    static inline std::string leaveScene = "Scenes/MapLevel";

    // How a finished play turned out, for the bot's result line and tests.
    struct Outcome {
        int level = 0;
        bool won = false;
        int score = 0;
        int stars = 0;
        int ballsLeft = 0;
        int shots = 0;
        double seconds = 0;  // game time from the camera's arrival to the end
        int budget = 0;      // the ball budget the level was given (after balancing)
        std::string error;   // the level could not be started
    };
    // Called once per level screen when its result is on screen (or its error panel).
    static inline std::function<void(const Outcome&)> onOutcome;

    // ---- the scene ----
    BubbleController* bubbleController = nullptr;
    GameUI* gameUI = nullptr;
    Transform* characterField = nullptr;
    Transform* CameraGame = nullptr;
    CannonController* cannon = nullptr;
    // The special-ball slots and the power bar under the field.
    SpecialBulletBar* bulletBar = nullptr;
    // The monkey's power bar, offer and bag (monkey mode only; the slot bar is hidden then).
    MonkeyPowerBall* monkey = nullptr;
    // Music of the backgrounds, one per background.
    std::vector<std::string> bgms{"MusicLevel1", "MusicLevel2", "MusicLevel3", "MusicLevel4", "MusicLevel5"};
    // Seconds of the save-me offer.
    float saveMeSeconds = 10;

    // ---- state ----
    bool willShowSaveMe = false;
    std::optional<XMLLevel> levelData;
    std::array<int, 3> ratingScores{};
    int gameScore = 0;
    int gameRate = 0;
    bool gameRunning = false;
    std::unique_ptr<Game> game;
    BaseCharacter* character = nullptr;
    int levelNumber = 0;
    int bestScore = 0;
    int bgIndex = 0;
    int bgmIndex = 0;
    double timeStartGame = -1;  // game time when play began; -1 before
    long long timePlayGame = 0;  // milliseconds from timeStartGame to the end
    int isPlayerWin = 1;
    int totalBallInLevel_ = 0;
    int totalBallForShoot = 0;
    int numBallRemain = 0;
    int numBallSpecUsed = 0;
    int totalBallSpecial = 0;
    int shots = 0;
    // The level document could not be played; the error panel shows this.
    std::string levelError;

    // The background and music of a level: 0 to 4 for each block of ten, again every 50 levels.
    static int BackgroundIndexFor(int level);

    // ---- the level's phases ----
    bool IsLoading() const { return !game && levelError.empty(); }
    bool HasEnded() const { return ended_; }
    // Play has begun (the camera arrived) and the level has not ended.
    bool IsPlaying() const { return game && gameRunning && game->State == GameState::Playing; }
    bool IsSaveMeOffered() const { return saveMeOffered_; }

    // ---- counts (the cannon, the field, a plus-3 bubble) ----
    void UpdateCurrentBall(int delta) override;
    bool IsBallAvailable() const override;
    void UpdateTargetBall(int delta) override;
    void plus3Ball() override;
    void EndGame(GameState state) override;

    // ---- leaving ----
    void OnReplayButton() override;
    void Restart();
    void NextLevel() override;
    void QuitGame() override;
    void BackToHome() override;
    // Leaves for level `level` (the bot's way through a range of levels).
    void PlayLevel(int level);

    // ---- ILevelHooks ----
    int totalBallInLevel() const override { return totalBallInLevel_; }
    void setTotalBallInLevel(int count) override { totalBallInLevel_ = count; }
    void GainBubbleScore(int bubbleCount, bool exploded, Vec2 pos, float delay) override;
    void UpdateScore(Vec2 pos, int value, float delay) override;
    int ScoreRemain() const override;
    bool isGameRunning() const override { return gameRunning; }
    int BallsLeft() const override { return game ? game->CurrentBallCount : 0; }
    int BallsToLoad() const override { return game ? game->StoreBallCount : 0; }
    GameState State() const override;
    int Level() const override { return levelNumber; }
    void SetAvailablePowerBall(bool available) override { isAvailablePowerBall = available; }
    void ChangeBgBrightness(bool isDark) override;
    void showConfettiEffect() override;
    void showTextEffect(std::string_view text, Color color) override;

    // ---- ICannonLevelHooks ----
    void OnSpecialBulletFired() override { ++numBallSpecUsed; }
    void enablePowrerBar(bool enable) override;

    // ---- IGameUIListener ----
    bool IsLevelPlaying() const override;
    void OnDefeatShown() override;
    void OnScreenShown(const std::string& screen, const std::string& className) override;
    // The save-me take button: the power-ball advert of the ad service, its reports owned by this level.
    void OnSaveMeWatchAd(std::function<void(SaveMeAdResult)> report) override;

    // ---- IFieldUI (the power bar and its slots come with the bottom bar) ----
    void showTextEffectCombo(std::string_view text, Vec2 pos) override;
    void showStarEffectFolllowPowerButton(int slot, std::function<void()> onArrived) override;
    void UpdateCombo(float fill) override;
    // The power bar at `value` / 5 (5 fills it, 0 empties it); `specialBullet` is not used.
    void UpdateCombo(int value, int specialBullet);
    void showEffectFullPowerMonkey() override;
    void AddBallToSlot(int slot) override;
    std::optional<Vec2> TargetCounterWorldPosition() const override;
    void PulseTargetCounter() override;

    // ---- ISpecialBulletHost (the slots) ----
    bool IsCannonBusy() const override;
    bool CanShootNow() const override { return IsPlaying() && IsBallAvailable(); }
    bool LoadSpecialBall(BubbleType type) override;
    void CountSpecialBall() override { ++totalBallSpecial; }
    int LevelNumber() const override { return levelNumber; }
    int Score() const override { return gameScore; }
    void ShowToast(const std::string& text) override;
    void HideNoInternet() override;
    void RestartPowerBar() override;

    // Plays a sound of the sound bank by name through the audio controller.
    void PlaySingle(std::string_view sfx);

    // ---- Game::IScoreHost ----
    std::array<int, 3> RatingScores() const override { return ratingScores; }
    int TotalBallInLevel() const override { return totalBallInLevel_; }
    int BubblesOnField() const override;
    int NumBallSpecUsed() const override { return numBallSpecUsed; }
    int& GameScore() override { return gameScore; }
    int& GameRate() override { return gameRate; }
    void ShowScore(int score, int value, float delay) override;
    void ShowRating(float fraction, float delay) override;
    void ShowScoreText(Vec2 pos, int value, float delay) override;
    void ShowScoreTextOnBag(float posx, int value, float delay) override;

    // ---- CountScore::IHost ----
    void UpdateScoreBallHitBag(float posx, int value, float delay) override;
    void PlayBagSound() override;

    // The result so far (valid once the level has ended).
    Outcome CurrentOutcome() const;

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    Co coLevelStart();
    void StartGame();
    void SetUpStage();
    void MoveCamera(std::function<void()> done);
    void OnCameraArrived();
    // Shows the lessons of the level's kinds the player has not seen yet.
    void StartTutorial();
    // The bubble is of `kind`, or stands where the level document put one.
    bool HoldsKind(const BaseBubble& b, BubbleType kind) const;
    void OnCannonReady();
    // The cannon, which flies in with the world, becomes the camera's child where it stands.
    void JoinCannonToCamera();
    void ShowLoadError(const std::string& message);
    void OnSaveMeDone();
    void OnSaveMeDeclined();
    void SumUpScore(int ballsLeft);
    void ShowEndState(GameState state, int rating, int score, bool isHighestScore);
    void SaveData();
    // Tells the player once what went wrong with the save file (damaged, or not written).
    void ShowSaveNotice();
    void SendLevelFinish(int userAction);
    void LoadScene(const std::string& name);
    void PlayLevelMusic();
    void ReportOutcome();
    bool SavesResults() const;
    void PrepareAds();
    void GoToNextLevel();

    bool ended_ = false;
    bool saveMeOffered_ = false;
    bool leaving_ = false;
    bool outcomeReported_ = false;
};

}  // namespace hp
