// levelgen: makes the level documents 201 to 300 with the game's own level
// generator (the generator screen's "201-300" button, without the screen): each
// level stacks 5 to 8 patterns drawn from patterns 21 to 40, their ball budgets
// and star scores added. The draws come from the game's random source on a
// fixed seed, so the shipped documents can be made again exactly.
//
// Usage: levelgen <content folder> [--seed S] [--parts]   (normally content; default seed 21)
// --parts writes nothing: it draws the same hundred stacks again and prints the
// patterns each level stacks (for fitting the patterns' budgets, see
// tools/levelmaker/tune.py).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "levels/editors/EditorFiles.h"
#include "levels/editors/LevelGenerator.h"
#include "platform/Random.h"

int main(int argc, char** argv) {
    unsigned long long seed = 21;
    const bool parts = argc >= 3 && std::string(argv[argc - 1]) == "--parts";
    if (parts) --argc;
    if (argc == 4 && std::string(argv[2]) == "--seed") {
        char* end = nullptr;
        seed = std::strtoull(argv[3], &end, 10);
        if (!end || *end) argc = 0;
    } else if (argc != 2) {
        argc = 0;
    }
    if (argc == 0) {
        std::fprintf(stderr, "usage: levelgen <content folder> [--seed S]\n");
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
    std::printf("levelgen: wrote %d levels (%d to %d) into %s/Levels\n", batch.written,
                hp::LevelGenerator::kFirstGenerated, hp::LevelGenerator::kLastGenerated, argv[1]);
    return 0;
}
