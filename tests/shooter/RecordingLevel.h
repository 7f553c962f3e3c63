#pragma once
// A stand-in for the level flow as the cannon and the field see it: it keeps
// the rules record and applies ball-count changes to it, says whether the
// level runs, and records the endings, sounds and bottom-bar switches.
#include <string>
#include <vector>

#include "board/ILevelHooks.h"
#include "play/Game.h"
#include "shooter/ICannonLevelHooks.h"

namespace hp::test {

class RecordingLevel : public ICannonLevelHooks, public ILevelHooks {
public:
    explicit RecordingLevel(int balls) : game(1, GameMode::Normal, Character::Hamster, balls) {}

    Game game;
    bool running = true;
    int specialFired = 0;
    int bubblesAtStart = 0;
    int targets = 0;
    int score = 0;
    std::vector<GameState> endings;
    std::vector<std::string> sounds;
    std::vector<bool> powerBar;

    // ---- the cannon's side ----
    bool isGameRunning() const override { return running; }
    bool IsBallAvailable() const override { return game.State == GameState::Playing && game.CurrentBallCount > 0; }
    void UpdateCurrentBall(int delta) override { game.CurrentBallCount += delta; }
    void plus3Ball() override { game.CurrentBallCount += 3; }
    int BallsLeft() const override { return game.CurrentBallCount; }
    int BallsToLoad() const override { return game.StoreBallCount; }
    void EndGame(GameState s) override {
        endings.push_back(s);
        if (game.State != GameState::Playing) return;
        game.State = s;
        running = false;
    }
    void OnSpecialBulletFired() override { ++specialFired; }
    void enablePowrerBar(bool on) override { powerBar.push_back(on); }

    // ---- the field's side ----
    int totalBallInLevel() const override { return bubblesAtStart; }
    void setTotalBallInLevel(int n) override { bubblesAtStart = n; }
    void UpdateTargetBall(int delta) override { targets += delta; }
    void GainBubbleScore(int count, bool exploded, Vec2, float) override {
        score += count * (exploded ? game.ScoreExplosion : game.ScoreDrop);
    }
    void UpdateScore(Vec2, int value, float) override { score += value; }
    int ScoreRemain() const override { return game.ScoreRemain; }
    GameState State() const override { return game.State; }
    int Level() const override { return game.Stage; }
    void SetAvailablePowerBall(bool) override {}
    void ChangeBgBrightness(bool) override {}
    void showConfettiEffect() override {}
    void showTextEffect(std::string_view, Color) override {}

    // Records a sound played through the audio controller's door (the rigs install it as SoundController::Heard).
    void heard(std::string_view sfx) { sounds.emplace_back(sfx); }

    int count(std::string_view sfx) const {
        int n = 0;
        for (const auto& s : sounds) n += s == sfx;
        return n;
    }
};

}  // namespace hp::test
