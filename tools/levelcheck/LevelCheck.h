#pragma once
// The level checker: reads every level document of a content folder (and its
// patterns), says what is wrong with any of them, naming the level and the cell
// of a bad tile, then lets the autoplay bot play each level with the balancer
// off over several seeds, running one game process per level and seed, several
// at once, and prints one row per level: the bot's win rate, its median shots
// and balls left at a win, the stars it earned and the kinds on the field. The
// check fails on an invalid document and on a level the bot never wins.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "levels/XMLLevel.h"

namespace hp {

class LevelCheck {
public:
    struct Options {
        std::filesystem::path content;  // holds Levels/Level<N>.xml and Patterns/Pattern<N>.xml
        std::string game;               // the game program; empty: documents only
        int from = 1, to = 300;
        int patterns = 40;              // patterns 1..patterns must exist (0: none needed)
        std::vector<uint64_t> seeds{1};
        int jobs = 2;
        std::string plot;  // an SVG of the curve, when named
        std::string raw;   // one line per game played, when named
        // The quick form: a level's seeds are played in turn only until the bot wins, so a level
        // won on the first seed costs one game; it still fails on a level never won on any of them.
        bool quick = false;
    };

    // One game of the bot.
    struct Game {
        int level = 0;
        uint64_t seed = 0;
        bool won = false;
        int score = 0, stars = 0, ballsLeft = 0, shots = 0, budget = 0;
        std::string error;  // the game could not play the level
    };

    // Problems of the documents, one sentence each naming the document; empty when all are sound.
    static std::vector<std::string> CheckDocuments(const Options& options);
    // The kinds on a level's field, by name, in kind order ("Color" included).
    static std::vector<std::string> KindsOf(const XMLLevel& level);
    // Reads one result line of the bot; false for any other line.
    static bool ParseResult(const std::string& line, Game& out);
    // Runs the whole check, printing to `out`; the process exit code (0: every document sound and every level won).
    static int Run(const Options& options, std::ostream& out);

private:
    static std::vector<Game> play(const Options& options);
};

}  // namespace hp
