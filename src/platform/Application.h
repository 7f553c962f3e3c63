#pragma once
// The game program's entry: command line, engine start, first scene, frame loop.
//
// main() hands its arguments and the game's set-up here, so the tests can run
// the whole program in-process. Exit codes: 0 normal end, 1 the engine or the
// screenshot failed, 2 a bad command line.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/CommandLineOptions.h"

namespace hp {

class Application {
public:
    struct Setup {
        // Runs after the command line is read and before the engine starts; returning an exit
        // code ends the program there (commands that print and leave, such as --progress).
        std::function<std::optional<int>(const CommandLineOptions&)> beforeEngine;
        // Registers the game's scenes and services (runs after the engine is up).
        std::function<void(const CommandLineOptions&)> registerScenes;
        // The scene to open first, chosen from the options.
        std::function<std::string(const CommandLineOptions&)> firstScene;
    };

    static int main(int argc, char** argv, const Setup& setup);
    static int main(const std::vector<std::string>& args, const Setup& setup);  // args without the program name
};

}  // namespace hp
