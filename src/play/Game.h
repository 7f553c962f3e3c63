#pragma once
// The rules record of one level being played: the ball budget and the balls
// granted by save-me offers, the target bubbles still to free, the score and
// the stars, and the fixed point values. The level controller makes one per
// level start and routes every score change through `UpdateScore` and
// `UpdateScoreBallHitBag`, which apply the star rule and keep the best score
// and stars to save. What the rules read of the rest of the level (its star
// thresholds, the bubbles on the field) and where they show the result come
// through `IScoreHost`, which the level controller implements.
#include <array>
#include <cstdint>
#include <vector>

#include "common/BubbleTypes.h"
#include "platform/Math.h"

namespace hp {

class Game {
public:
    // The level controller's side of the score rules.
    class IScoreHost {
    public:
        virtual ~IScoreHost() = default;
        // The thresholds r0, r1, r2 for one, two and three stars.
        virtual std::array<int, 3> RatingScores() const = 0;
        // Bubbles on the field when it was built, and now.
        virtual int TotalBallInLevel() const = 0;
        virtual int BubblesOnField() const = 0;
        // Special bullets fired in this level.
        virtual int NumBallSpecUsed() const = 0;
        // The score and stars that are saved: the best reached (plus the win bonus).
        virtual int& GameScore() = 0;
        virtual int& GameRate() = 0;
        // The level screen: the score display, the star meter (0 to 1) and the
        // floating texts at a point of the field or above a score bag.
        virtual void ShowScore(int /*score*/, int /*value*/, float /*delay*/) {}
        virtual void ShowRating(float /*fraction*/, float /*delay*/) {}
        virtual void ShowScoreText(Vec2 /*pos*/, int /*value*/, float /*delay*/) {}
        virtual void ShowScoreTextOnBag(float /*posx*/, int /*value*/, float /*delay*/) {}
    };

    Game(int stage, GameMode mode, hp::Character character, int totalBallCount)
        : Mode(mode), Stage(stage), CurrentBallCount(totalBallCount), TotalBallCount(totalBallCount),
          Character(character) {}

    int ScoreExplosion = 100;  // a popped field bubble
    int ScoreDrop = 200;       // a bubble reported as dropped (drops score through the bags instead)
    int ScoreRemain = 250;     // every ball left at a win
    float GuideLength = 1.25f;
    GameState State = GameState::Playing;
    GameMode Mode = GameMode::Normal;
    int Stage = 0;
    int CurrentBallCount = 0;  // balls not yet fired, the loaded ones included
    int SaveMeBallCount = 0;   // 5 per save-me offer taken
    int TotalBallCount = 0;    // the budget after boosts
    int TargetBallCount = 0;
    int TargetBallTotalCount = 0;
    int StoreBallCount = 2;    // balls the cannon keeps loaded
    int Score = 0;
    int Rate = 0;              // stars, 0 to 3
    hp::Character Character = hp::Character::Hamster;

    // Applies the chosen boosts in order: Plus3 adds 3 balls to the budget,
    // each bullet boost sets the player's count of its bullet to 1 (the
    // counts are indexed by BubbleType value and grown to fit). The caller
    // empties the list of chosen boosts afterwards and refreshes the bar.
    void ActivateBoosts(const std::vector<GameBoost>& boosts, std::vector<int32_t>& specialBullets);

    // A field bubble destroyed: popped ones give ScoreExplosion, reported drops ScoreDrop.
    void GainBubbleScore(IScoreHost& host, int bubbleCount, bool exploded, Vec2 pos, float delay);
    // Adds `value`, updates the stars and the values to save, and shows the gain at `pos`.
    void UpdateScore(IScoreHost& host, Vec2 pos, int value, float delay);
    // The same for a dropped bubble caught by the score bag at `posx`.
    void UpdateScoreBallHitBag(IScoreHost& host, float posx, int value, float delay);

    // The points a win adds to the saved score at once: every ball left is worth ScoreRemain.
    int WinBonus() const { return CurrentBallCount > 0 ? AddScore(0, int64_t(CurrentBallCount) * ScoreRemain) : 0; }
    // score + value, held at the ends of a 32-bit score instead of wrapping round.
    static int AddScore(int score, int64_t value);
    // A lost level that is not saved keeps neither score nor stars.
    void ClearResult(IScoreHost& host);

    // The star rule for the current Score (see UpdateScore); returns the new Rate.
    int RateFor(const IScoreHost& host) const;

private:
    void ApplyScore(IScoreHost& host, int value, float delay);
};

}  // namespace hp
