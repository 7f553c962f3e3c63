// levelgen: makes the level documents 201 to 300 with the game's own level
// generator (the generator screen's "201-300" button, without the screen): each
// level stacks 5 to 8 patterns drawn from patterns 21 to 40, their ball budgets
// and star scores added. The draws come from the game's random source on a
// fixed seed, so the shipped documents can be made again exactly.
//
// Usage: levelgen <content folder> [--seed S]   (normally content; default seed 21)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "levels/editors/EditorFiles.h"
#include "levels/editors/LevelGenerator.h"
#include "platform/Random.h"

int main(int argc, char** argv) {
    unsigned long long seed = 21;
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
    const hp::LevelGenerator::Batch batch = hp::LevelGenerator::WriteHundred();
    if (!batch.error.empty()) {
        std::fprintf(stderr, "levelgen: %s\n", batch.error.c_str());
        return 1;
    }
    std::printf("levelgen: wrote %d levels (%d to %d) into %s/Levels\n", batch.written,
                hp::LevelGenerator::kFirstGenerated, hp::LevelGenerator::kLastGenerated, argv[1]);
    return 0;
}
