#pragma once
// SettingsKeys names the values the player data keeps in the settings store
// rather than in the save file, with the default each is read with: the sound
// and music switches, the rate-dialog counters, the results of levels above
// 300 and the count of taps on the ad offer for a special ball.
#include <string>
#include <string_view>

namespace hp {

struct SettingsKeys {
    // 1 = on; any other value is off.
    static constexpr std::string_view SoundOn = "SoundOn";
    static constexpr int SoundOnDefault = 1;
    static constexpr std::string_view MusicOn = "MusicOn";
    static constexpr int MusicOnDefault = 1;
    // Program starts; set to 3 once the map has shown the rate dialog.
    static constexpr std::string_view CountOpenGames = "count_open_games";
    static constexpr int CountOpenGamesDefault = 0;
    // Rate-dialog state: 5 rated, -3 disliked, -1 no thanks, else times shown.
    static constexpr std::string_view IsDoneRating = "IsDoneRating";
    static constexpr int IsDoneRatingDefault = 0;
    // Taps on an empty special-ball slot to get a ball by an ad, all time.
    static constexpr std::string_view CountClick = "countClick";
    static constexpr int CountClickDefault = 0;

    // Best score and stars of a level above 300: the prefix and the level
    // number in plain decimal ("scorelevel301", "ratelevel301").
    static constexpr std::string_view ScoreLevelPrefix = "scorelevel";
    static constexpr int ScoreLevelDefault = 0;
    static constexpr std::string_view RateLevelPrefix = "ratelevel";
    static constexpr int RateLevelDefault = -1;
    static std::string ScoreLevel(int level);
    static std::string RateLevel(int level);
};

}  // namespace hp
