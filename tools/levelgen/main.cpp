// levelgen: makes the level documents 201 to 300 with the game's own level
// generator (the generator screen's "201-300" button, without the screen): each
// level stacks 5 to 8 patterns drawn from patterns 21 to 40, their ball budgets
// and star scores added. The draws come from the game's random source on a
// fixed seed, so the shipped documents can be made again exactly.
//
// Then the designer's pass: the levels that the table generatedTuning() (Tuning.h,
// made by tools/levelmaker/tune.py from the bot's play) names get its ball budget
// and star scores in place of the patterns' sums, as a designer would set them in
// the level editor.
//
// Usage: levelgen <content folder> [--seed S] [--parts | --as-generated]
//   (normally content; default seed 21)
// --parts writes nothing: it draws the same hundred stacks again and prints the
// patterns each level stacks (for fitting the patterns' budgets, see
// tools/levelmaker/tune.py). --as-generated leaves out the designer's pass.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "Tuning.h"

#include "levels/editors/EditorFiles.h"
#include "levels/editors/LevelGenerator.h"
#include "platform/Random.h"

namespace {

// Writes the designer's budget and star scores into the generated documents; false on a failure.
bool designersPass() {
    auto round50 = [](double v) { return int(std::round(v / 50.0)) * 50; };
    for (const Tuning& t : generatedTuning()) {
        const auto path = hp::EditorFiles::LevelFile(t.number);
        try {
            std::optional<hp::XMLLevel> level = path ? hp::XMLLevel::Load(*path) : std::nullopt;
            if (!level) {
                std::fprintf(stderr, "levelgen: level %d was not written\n", t.number);
                return false;
            }
            level->TotalBalls = t.balls;
            if (t.threeStars > 0)
                level->RatingScores =
                    std::vector<int>{round50(t.threeStars * 0.35), round50(t.threeStars * 0.65), t.threeStars};
            const std::string why = hp::EditorFiles::Write(*path, *level);
            if (!why.empty()) {
                std::fprintf(stderr, "levelgen: level %d: %s\n", t.number, why.c_str());
                return false;
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "levelgen: level %d: %s\n", t.number, e.what());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    unsigned long long seed = 21;
    const bool parts = argc >= 3 && std::string(argv[argc - 1]) == "--parts";
    if (parts) --argc;
    const bool asGenerated = !parts && argc >= 3 && std::string(argv[argc - 1]) == "--as-generated";
    if (asGenerated) --argc;
    if (argc == 4 && std::string(argv[2]) == "--seed") {
        char* end = nullptr;
        seed = std::strtoull(argv[3], &end, 10);
        if (!end || *end) argc = 0;
    } else if (argc != 2) {
        argc = 0;
    }
    if (argc == 0) {
        std::fprintf(stderr, "usage: levelgen <content folder> [--seed S] [--parts | --as-generated]\n");
        return 2;
    }
    hp::EditorFiles::SetRoot(argv[1]);
    hp::Random::seed(seed);
    if (parts) {
        // The batch draws nothing but the stacks, level by level, so the same draws give the same levels.
        for (int level = hp::LevelGenerator::kFirstGenerated; level <= hp::LevelGenerator::kLastGenerated; ++level) {
            const hp::LevelGenerator::Stack s = hp::LevelGenerator::StackWith5to8();
            std::printf("%d", level);
            for (const hp::PatternStack::Part& p : s.stack.parts) std::printf(" %d", p.pattern);
            std::printf("\n");
        }
        return 0;
    }
    const hp::LevelGenerator::Batch batch = hp::LevelGenerator::WriteHundred();
    if (!batch.error.empty()) {
        std::fprintf(stderr, "levelgen: %s\n", batch.error.c_str());
        return 1;
    }
    if (!asGenerated && !designersPass()) return 1;
    std::printf("levelgen: wrote %d levels (%d to %d) into %s/Levels%s\n", batch.written,
                hp::LevelGenerator::kFirstGenerated, hp::LevelGenerator::kLastGenerated, argv[1],
                asGenerated ? "" : ", with the designer's budgets and star scores");
    return 0;
}
