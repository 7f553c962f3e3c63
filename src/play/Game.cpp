/*
 * Keeps score, stars and ball budget for one level. Both public score calls go through ApplyScore,
 * which adds the points, asks RateFor for the stars, raises the host's saved values and then
 * updates the display; the floating text comes last.
 */
#include "play/Game.h"

#include <algorithm>
#include <limits>

namespace hp {

// Run this before a ball is fired: Plus3 sets the current count back to the full budget. A
// repeated bullet boost still gives 1, but two Plus3 give 6 balls.
void Game::ActivateBoosts(const std::vector<GameBoost>& boosts, std::vector<int32_t>& specialBullets) {
    auto give = [&](BubbleType bullet) {
        const size_t i = static_cast<size_t>(bullet);
        if (specialBullets.size() <= i) specialBullets.resize(i + 1, 0);
        specialBullets[i] = 1;
    };
    for (GameBoost b : boosts) {
        switch (b) {
            case GameBoost::Plus3:
                TotalBallCount += 3;
                CurrentBallCount = TotalBallCount;
                break;
            case GameBoost::Fire: give(BubbleType::Shuriken); break;
            case GameBoost::Lightning: give(BubbleType::LightBullet); break;
            case GameBoost::Hammer: give(BubbleType::Hammer); break;
            case GameBoost::TripleBomb: give(BubbleType::Bomb3); break;
            case GameBoost::Rainbow: give(BubbleType::Rainbow); break;
        }
    }
}

void Game::GainBubbleScore(IScoreHost& host, int bubbleCount, bool exploded, Vec2 pos, float delay) {
    UpdateScore(host, pos, AddScore(0, int64_t(bubbleCount) * (exploded ? ScoreExplosion : ScoreDrop)), delay);
}

void Game::UpdateScore(IScoreHost& host, Vec2 pos, int value, float delay) {
    ApplyScore(host, value, delay);
    host.ShowScoreText(pos, value, delay);
}

void Game::UpdateScoreBallHitBag(IScoreHost& host, float posx, int value, float delay) {
    ApplyScore(host, value, delay);
    host.ShowScoreTextOnBag(posx, value, delay);
}

int Game::RateFor(const IScoreHost& host) const {
    const std::array<int, 3> r = host.RatingScores();
    const int total = host.TotalBallInLevel();
    // The share of the starting field still hanging, in single precision. A
    // field built empty has no share: only the score thresholds count then.
    const bool hasRemain = total > 0;
    const float remain = hasRemain ? float(host.BubblesOnField()) / float(total) : 0.0f;
    // The float share is compared as a double, so exact limits fall either way: 70 of 100 bubbles
    // counts as below 0.7, 30 of 100 does not count as below 0.3.
    auto below = [&](double limit) { return hasRemain && double(remain) < limit; };

    if (Score >= r[2]) return 3;
    if (below(0.1)) return CurrentBallCount - host.NumBallSpecUsed() > 1 ? 3 : Rate;
    if (Score >= r[1] || below(0.3)) return 2;
    if (below(0.7) || Score >= r[0]) return 1;
    return Rate;
}

int Game::AddScore(int score, int64_t value) {
    const int64_t sum = int64_t(score) + value;
    return int(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void Game::ApplyScore(IScoreHost& host, int value, float delay) {
    Score = AddScore(Score, value);
    Rate = RateFor(host);
    // A level in which a save-me was taken earns at most two stars.
    if (SaveMeBallCount > 1 && Rate == 3) Rate = 2;
    // Taking the maximum keeps a win bonus already added to the saved score: with 4000 saved, a
    // running score of 3200 leaves it at 4000.
    host.GameScore() = std::max(host.GameScore(), Score);
    host.GameRate() = std::max(host.GameRate(), Rate);

    host.ShowScore(Score, value, delay);
    const int r2 = host.RatingScores()[2];
    const float fraction = Rate == 3 ? 1.0f : (r2 > 0 ? float(Score) / float(r2) : 1.0f);
    host.ShowRating(std::clamp(fraction, 0.0f, 1.0f), delay);
}

void Game::ClearResult(IScoreHost& host) {
    Score = 0;
    Rate = 0;
    host.GameScore() = 0;
    host.GameRate() = 0;
}

}  // namespace hp
