#pragma once
// The process-wide settings record: the level to play next, the boosts chosen
// for it and the switches that turn optional parts of the game on or off.
// Everything is static and lives for the whole run.
#include <string>
#include <vector>

#include "common/BubbleTypes.h"

namespace hp {

class Global {
public:
    // The level to play; set by the level map and the level-info popup.
    static inline int Level = 0;
    // Boosts chosen for the next level; applied and emptied when it starts.
    static inline std::vector<GameBoost> GameBoosts;
    // Defeats counted by the defeat popup.
    static inline int LoseTimes = 0;
    // When above 0, only interactive controls of that layer react.
    static inline int BlockingLayer = 0;

    static inline bool isUsingAIBalance = true;
    static inline bool isActiveHomeScene = true;
    static inline bool turnOnBanner = false;
    static inline bool turnOnInterstitalOpenGame = false;
    static inline bool turnOnInterstitalFinishLevel = false;
    static inline bool turnOnInterstitalQuitGame = false;
    static inline bool turnOnAnimMonkeyPowerBall = false;

    // A level document file to play instead of the level's own document (the
    // designers' --level-file); empty for the game's levels. Results of such a
    // play are not saved and do not unlock levels.
    static inline std::string LevelFile;

    // The scene that leaving the level screen opens instead of the level map
    // (the editors set it for their play test and clear it when they open);
    // empty: the map.
    static inline std::string ReturnSceneAfterLevel;
};

}  // namespace hp
