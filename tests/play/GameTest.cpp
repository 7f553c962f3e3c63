// The rules record of a level: points of each event, the star rule with its
// field-share shortcuts and the save-me cap, the values kept for saving, the
// win bonus and the boosts.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "play/Game.h"

namespace hp::test {
namespace {

// The level controller's side, recording what the level screen is told.
struct RecordingHost : Game::IScoreHost {
    // Thresholds for one, two and three stars, in rising order.
    std::array<int, 3> ratings{1000, 2000, 3000};
    // With 100 bubbles at the start, onField reads as a percentage. A test that leaves it at 100
    // keeps the field-share shortcuts out, and only the score decides.
    int total = 100;
    int onField = 100;
    int specUsed = 0;
    int gameScore = 0;
    int gameRate = 0;
    std::vector<float> ratingShown;
    std::vector<int> textValues, bagValues;
    std::vector<float> bagX;

    std::array<int, 3> RatingScores() const override { return ratings; }
    int TotalBallInLevel() const override { return total; }
    int BubblesOnField() const override { return onField; }
    int NumBallSpecUsed() const override { return specUsed; }
    // Handed out by reference, so the game writes the values to be saved straight into this
    // record.
    int& GameScore() override { return gameScore; }
    int& GameRate() override { return gameRate; }
    void ShowRating(float f, float) override { ratingShown.push_back(f); }
    void ShowScoreText(Vec2, int v, float) override { textValues.push_back(v); }
    void ShowScoreTextOnBag(float x, int v, float) override {
        bagX.push_back(x);
        bagValues.push_back(v);
    }
};

TEST(GameTest, EachEventScoresItsPoints) {
    Game game(1, GameMode::Normal, Character::Hamster, 20);
    RecordingHost host;
    game.GainBubbleScore(host, 1, true, {0, 0}, 0);
    EXPECT_EQ(game.Score, 100);
    game.UpdateScoreBallHitBag(host, 0.3f, 50, 0);
    EXPECT_EQ(game.Score, 150);
    // A bubble counts 100 with true and 200 with false: two of them add 400 to the 150 so far.
    game.GainBubbleScore(host, 2, false, {0, 0}, 0);  // a reported drop, which bubbles never make
    EXPECT_EQ(game.Score, 550);
    // The bag's 50 is missing here because bag hits are shown through their own callback.
    EXPECT_EQ(host.textValues, (std::vector<int>{100, 400}));
    EXPECT_EQ(host.bagValues, (std::vector<int>{50}));
    EXPECT_FLOAT_EQ(host.bagX.at(0), 0.3f);
    EXPECT_EQ(host.gameScore, 550);
}

// One row holds the state before a single UpdateScore and the stars expected after it.
struct StarCase {
    const char* name;
    int score;
    int onField;      // of 100 at the start
    // The tenth rule counts balls less specUsed: 3 balls with 1 special used leave 2 free, enough
    // for three stars, while 2 used leave 1 and the stars stay as they were.
    int balls;        // CurrentBallCount
    int specUsed;
    int saveMe;       // SaveMeBallCount
    // Tells a kept value from a newly set one: 2 before and 2 after, with no threshold reached,
    // can only have been kept.
    int rateBefore;
    int expected;
};

// A score threshold or a small enough share of the field is enough for a star level, and the
// higher level wins. Under a tenth left with fewer than two free balls is special: the stars are
// kept, and the three-tenths rule does not step in, so 9 left with 1 star before stays at 1.
TEST(GameTest, StarRule) {
    const StarCase cases[] = {
        {"r2 reached gives three whatever is left", 3000, 95, 10, 0, 0, 0, 3},
        {"under a tenth left with two free balls", 0, 9, 3, 1, 0, 1, 3},
        {"under a tenth left, one free ball keeps the stars", 0, 9, 3, 2, 0, 1, 1},
        {"under a tenth left, no ball keeps the stars", 0, 5, 0, 0, 0, 2, 2},
        {"exactly a tenth left is not under a tenth", 0, 10, 5, 0, 0, 0, 2},
        {"r1 reached", 2000, 90, 5, 0, 0, 0, 2},
        {"under three tenths left", 0, 29, 5, 0, 0, 0, 2},
        {"r0 reached", 1000, 90, 5, 0, 0, 0, 1},
        {"under seven tenths left", 0, 69, 5, 0, 0, 0, 1},
        {"nothing reached keeps the stars", 900, 80, 5, 0, 0, 2, 2},
        {"a field refilled lets the stars fall back", 900, 65, 5, 0, 0, 2, 1},
        {"save-me caps three at two", 3000, 50, 5, 0, 5, 0, 2},
        {"save-me caps the tenth rule too", 0, 5, 5, 0, 5, 0, 2},
    };
    for (const StarCase& c : cases) {
        SCOPED_TRACE(c.name);
        Game game(1, GameMode::Normal, Character::Hamster, 20);
        RecordingHost host;
        host.onField = c.onField;
        host.specUsed = c.specUsed;
        game.CurrentBallCount = c.balls;
        game.SaveMeBallCount = c.saveMe;
        game.Rate = c.rateBefore;
        game.Score = c.score;
        // Adding 0 points leaves the score as set above but still works out the stars.
        game.UpdateScore(host, {0, 0}, 0, 0);
        EXPECT_EQ(game.Rate, c.expected);
    }
}

TEST(GameTest, SavedValuesKeepTheBestWhileTheRateFallsBack) {
    Game game(1, GameMode::Normal, Character::Hamster, 20);
    RecordingHost host;
    host.onField = 20;  // under three tenths: two stars
    game.UpdateScore(host, {0, 0}, 500, 0);
    EXPECT_EQ(game.Rate, 2);
    host.onField = 80;  // the field grew again, no threshold reached
    game.UpdateScore(host, {0, 0}, 100, 0);
    EXPECT_EQ(game.Rate, 2);  // kept: nothing applies
    // 50 of 100 is under seven tenths, so now a rule does apply, and it sets one star although
    // there were two.
    host.onField = 50;
    game.UpdateScore(host, {0, 0}, 100, 0);
    EXPECT_EQ(game.Rate, 1);
    // The saved rate holds the 2 of the first update; the saved score is the sum 500 + 100 + 100.
    EXPECT_EQ(host.gameRate, 2);
    EXPECT_EQ(host.gameScore, 700);
}

TEST(GameTest, StarMeterShowsTheShareOfTheTopThreshold) {
    Game game(1, GameMode::Normal, Character::Hamster, 20);
    RecordingHost host;
    game.UpdateScore(host, {0, 0}, 1500, 0);
    // The score is now 3100 of 3000, and the meter must stop at full.
    game.UpdateScore(host, {0, 0}, 1600, 0);
    ASSERT_EQ(host.ratingShown.size(), 2u);
    EXPECT_FLOAT_EQ(host.ratingShown[0], 0.5f);
    EXPECT_FLOAT_EQ(host.ratingShown[1], 1.0f);
}

TEST(GameTest, FieldBuiltEmptyUsesOnlyTheThresholds) {
    Game game(1, GameMode::Normal, Character::Hamster, 20);
    RecordingHost host;
    // With no bubbles at the start there is no share to work out, and the empty field must not
    // pass for one almost cleared: 1200 points give one star, not three.
    host.total = 0;
    host.onField = 0;
    game.UpdateScore(host, {0, 0}, 1200, 0);
    EXPECT_EQ(game.Rate, 1);
    // Thresholds of zero are reached by any score from 0 up, and the meter must show full instead
    // of dividing by zero.
    host.ratings = {0, 0, 0};
    game.UpdateScore(host, {0, 0}, 0, 0);
    EXPECT_EQ(game.Rate, 3);
    EXPECT_FLOAT_EQ(host.ratingShown.back(), 1.0f);
}

TEST(GameTest, WinBonusAndLoss) {
    Game game(1, GameMode::Normal, Character::Hamster, 20);
    RecordingHost host;
    game.CurrentBallCount = 4;
    // 250 points for each ball left: 4 * 250.
    EXPECT_EQ(game.WinBonus(), 1000);
    game.CurrentBallCount = 0;
    EXPECT_EQ(game.WinBonus(), 0);

    // 2500 points make two stars, so there is something to clear both in the game and in the saved
    // values.
    game.UpdateScore(host, {0, 0}, 2500, 0);
    game.ClearResult(host);
    EXPECT_EQ(game.Score, 0);
    EXPECT_EQ(game.Rate, 0);
    EXPECT_EQ(host.gameScore, 0);
    EXPECT_EQ(host.gameRate, 0);
}

TEST(GameTest, Boosts) {
    Game game(7, GameMode::Normal, Character::Hamster, 20);
    // Indexed by the value of BubbleType; it starts empty, so ActivateBoosts has to make room
    // itself.
    std::vector<int32_t> bullets;  // grown to fit
    game.ActivateBoosts({GameBoost::Plus3, GameBoost::TripleBomb, GameBoost::Plus3, GameBoost::Fire,
                         GameBoost::Lightning, GameBoost::Hammer, GameBoost::Rainbow},
                        bullets);
    // Plus3 is in the list twice and counts each time: 20 + 3 + 3.
    EXPECT_EQ(game.TotalBallCount, 26);
    EXPECT_EQ(game.CurrentBallCount, 26);
    // An assertion, since the lookups below would otherwise read past the end.
    ASSERT_GE(bullets.size(), 24u);
    for (BubbleType t : {BubbleType::Bomb3, BubbleType::Shuriken, BubbleType::LightBullet, BubbleType::Hammer,
                         BubbleType::Rainbow})
        EXPECT_EQ(bullets[size_t(t)], 1) << BubbleTypeName(t);
    // Types that no boost asked for get a slot when the vector grows, but no bullet.
    EXPECT_EQ(bullets[size_t(BubbleType::Bomb)], 0);
    EXPECT_EQ(bullets[size_t(BubbleType::Dynamite)], 0);
}

// Scores are 32-bit in the save file: sums hold at the top instead of wrapping
// into negative scores, whatever a level document or a long play adds up.
TEST(GameRules, ScoresSaturateInsteadOfWrapping) {
    EXPECT_EQ(Game::AddScore(5, 7), 12);
    EXPECT_EQ(Game::AddScore(INT32_MAX - 10, 100), INT32_MAX);
    EXPECT_EQ(Game::AddScore(INT32_MIN + 10, -100), INT32_MIN);
    // The amount is 64 bits wide, so one that does not fit the score at all is still held at the
    // top.
    EXPECT_EQ(Game::AddScore(0, int64_t(1) << 40), INT32_MAX);

    // About a billion balls at 250 points each: the product alone is far beyond 32 bits.
    Game game(1, GameMode::Normal, Character::Hamster, INT32_MAX / 2);
    EXPECT_EQ(game.WinBonus(), INT32_MAX) << "the bonus of the balls left";
    RecordingHost host;
    game.Score = INT32_MAX - 50;
    game.UpdateScoreBallHitBag(host, 0, 100, 0);
    EXPECT_EQ(game.Score, INT32_MAX);
    // Here too the points overflow before they are added, and the score is already at the top.
    game.GainBubbleScore(host, INT32_MAX, true, {0, 0}, 0);
    EXPECT_EQ(game.Score, INT32_MAX);
    EXPECT_EQ(host.gameScore, INT32_MAX);
    // The stars follow from the held score; a wrapped, negative one would reach no threshold.
    EXPECT_EQ(game.Rate, 3);
}

}  // namespace
}  // namespace hp::test
