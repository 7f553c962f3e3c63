#pragma once
// What the command line asked for (see CommandLine for the syntax).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/BubbleTypes.h"

namespace hp {

struct CommandLineOptions {
    bool help = false;
    bool headless = false;
    int64_t frames = 0;                 // 0: run until quit
    std::string screenshot;             // PNG written after the last frame
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::optional<int> level;           // start straight into this level
    double fps = 60.0;                  // frame rate of the headless clock
    bool fpsGiven = false;
    int windowWidth = 0, windowHeight = 0;  // 0: the design size
    // Options of later versions (parsed once they are switched on in the table).
    bool autoplay = false;
    int levelsFrom = 0, levelsTo = 0;
    std::string levelFile;
    bool progress = false;
    bool noTutorial = false;  // no lessons popping up over the levels
    bool play = false;  // straight into the level screen at the first level not yet won
    bool noBalance = false;     // play every level with its document's ball budget
    bool autoplayLose = false;  // the bot loses on purpose (implies autoplay)
    // The designers' editors: --editors shows them, --editor opens one at once
    // ("level", "pattern" or "generator"); --content-dir is where levels and
    // patterns are read and written (empty: the game's content folder).
    bool editors = false;
    std::string editor;
    std::string contentDir;
    // How the ad network stand-in answers: "fill", "fail" or "slow".
    std::string ads = "fill";
    bool verbose = false;  // every log line on stderr, not only warnings and errors
    // The power bar belongs to the monkey (offer and bag of ad-paid balls) instead of the slots.
    bool monkey = false;
    // Boosts for the first level played (as the level's boost choice gives them).
    std::vector<GameBoost> boosts;
};

}  // namespace hp
