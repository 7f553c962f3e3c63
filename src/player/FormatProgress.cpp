/*
 * Builds the report from two places: first the per-level lists of the player record, then the
 * settings store, whose keys are scanned to find out which higher levels have a rating. Lines come
 * out in rising level order, and a level with a negative rating gets none.
 */
#include "player/FormatProgress.h"

#include "platform/SettingsStore.h"
#include "player/PlayerData.h"
#include "player/SettingsKeys.h"

#include <algorithm>
#include "platform/StdCharconv.h"
#include <string_view>
#include <vector>

namespace hp {
namespace {

void levelLine(std::string& out, long long level, int stars, int best) {
    out += "level " + std::to_string(level) + ": " + std::to_string(stars) + (stars == 1 ? " star" : " stars") +
           ", best score " + std::to_string(best) + "\n";
}

}  // namespace

std::string FormatProgress(const PlayerData& player, const SettingsStore& store) {
    std::string out;
    out += "current level: " + std::to_string(player.CurrentLevel) + "\n";
    out += "coins: " + std::to_string(player.TotalCoin) + "\n";
    out += "lives: " + std::to_string(player.TotalLives) + "\n";
    size_t slots = std::min<size_t>(PlayerData::LevelSlots, player.LevelRatings.size());
    for (size_t k = 0; k < slots; ++k) {
        if (player.LevelRatings[k] < 0) continue;
        int best = k < player.BestScores.size() ? player.BestScores[k] : 0;
        levelLine(out, static_cast<long long>(k) + 1, player.LevelRatings[k], best);
    }
    // Levels above 300: every "ratelevel" key whose suffix is a level number.
    std::vector<int> above;
    const std::string_view prefix = SettingsKeys::RateLevelPrefix;
    for (const std::string& key : store.Keys()) {
        if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) continue;
        std::string_view digits = std::string_view(key).substr(prefix.size());
        // RateLevel() writes no leading zero; "ratelevel0301" would parse as 301 and could list
        // that level twice.
        if (digits[0] == '0') continue;
        int level = 0;
        auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
        // The whole suffix has to be a number that fits an int: "301x" stops before the x and is
        // skipped, as are overflowing values and those up to 300.
        if (ec != std::errc() || p != digits.data() + digits.size() || level <= PlayerData::LevelSlots) continue;
        above.push_back(level);
    }
    // Sorted as numbers, since as text 1000 would come before 301.
    std::sort(above.begin(), above.end());
    for (int level : above) {
        int stars = store.GetInt(SettingsKeys::RateLevel(level), SettingsKeys::RateLevelDefault);
        if (stars < 0) continue;
        levelLine(out, level, stars, store.GetInt(SettingsKeys::ScoreLevel(level), SettingsKeys::ScoreLevelDefault));
    }
    return out;
}

}  // namespace hp
