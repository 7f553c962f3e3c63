/*
 * Builds a level's settings key by appending its decimal number to a prefix.
 */
#include "player/SettingsKeys.h"

namespace hp {

std::string SettingsKeys::ScoreLevel(int level) { return std::string(ScoreLevelPrefix) + std::to_string(level); }

std::string SettingsKeys::RateLevel(int level) { return std::string(RateLevelPrefix) + std::to_string(level); }

}  // namespace hp
