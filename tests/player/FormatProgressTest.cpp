#include "platform/SettingsStore.h"
#include "player/FormatProgress.h"
#include "player/PlayerData.h"

#include <gtest/gtest.h>

namespace hp {
namespace {

TEST(FormatProgress, ListsFinishedLevelsFromRecordAndStore) {
    PlayerData p;
    p.SetFreshValues();
    p.CurrentLevel = 304;
    p.TotalCoin = 1250;
    p.LevelRatings[0] = 3;
    p.BestScores[0] = 15300;
    p.LevelRatings[1] = 0;  // finished without a star
    p.BestScores[1] = 800;
    p.BestScores[2] = 99;  // a score alone does not make a finished level
    p.LevelRatings[299] = 1;
    p.BestScores[299] = 4000;
    SettingsStore store;
    store.SetInt("ratelevel1000", 2);
    store.SetInt("scorelevel1000", 7);
    store.SetInt("ratelevel302", 3);
    store.SetInt("scorelevel302", 12000);
    store.SetInt("ratelevel303", -1);   // never finished
    store.SetInt("ratelevel0301", 3);   // not a level key
    store.SetInt("ratelevel30", 3);     // levels up to 300 live in the record
    store.SetInt("ratelevelx", 3);
    EXPECT_EQ(FormatProgress(p, store),
              "current level: 304\n"
              "coins: 1250\n"
              "lives: 5\n"
              "level 1: 3 stars, best score 15300\n"
              "level 2: 0 stars, best score 800\n"
              "level 300: 1 star, best score 4000\n"
              "level 302: 3 stars, best score 12000\n"
              "level 1000: 2 stars, best score 7\n");
}

TEST(FormatProgress, FirstStartHasNoLevelLines) {
    PlayerData p;
    p.SetFreshValues();
    EXPECT_EQ(FormatProgress(p, SettingsStore()), "current level: 1\ncoins: 0\nlives: 5\n");
}

}  // namespace
}  // namespace hp
