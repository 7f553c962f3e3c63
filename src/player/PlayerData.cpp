/*
 * Sizes the per-level lists at 300 entries; ratings start at 0, fresh values make them -1.
 */
#include "player/PlayerData.h"

namespace hp {

PlayerData::PlayerData() : BestScores(LevelSlots, 0), LevelRatings(LevelSlots, 0) {}

void PlayerData::SetFreshValues() {
    TotalCoin = 0;
    TotalLives = 5;
    CurrentLevel = 1;
    LevelRatings.assign(LevelSlots, -1);
    CharacterID = 0;
}

}  // namespace hp
