#pragma once
// PlayerData is the player's saved progress: best scores and stars of levels
// 1 to 300, the highest unlocked level, coins, lives, the chosen character and
// the special bullets of the level being played. Its fields, in this order,
// are also the members of the save file. Other parts of the game change the
// fields in place through DataController::Instance()->Player.
#include <cstdint>
#include <vector>

namespace hp {

class PlayerData {
public:
    // Levels whose results live in the record (entry k is level k + 1).
    static constexpr int LevelSlots = 300;
    // One special-bullet count per BubbleType value, indexed by the value.
    static constexpr int SpecialBulletSlots = 24;

    // A new record holds 300 zero best scores and 300 zero ratings, nothing else.
    PlayerData();

    // The values of a first start (no save file): coins 0, lives 5, level 1
    // unlocked, every rating -1, character 0. Best scores are not touched.
    void SetFreshValues();

    std::vector<int32_t> BestScores;
    int32_t CurrentLevel = 0;
    // -1 never finished, 0 finished without a star, 1 to 3 stars.
    std::vector<int32_t> LevelRatings;
    int32_t TotalCoin = 0;
    int32_t TotalLives = 0;
    int32_t CharacterID = 0;
    int32_t TotalGuideLinePowerups = 0;
    std::vector<int32_t> SpecialBullets;

    bool operator==(const PlayerData&) const = default;
};

}  // namespace hp
