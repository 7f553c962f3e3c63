#pragma once
// The program's entry: command line, engine start, first scene, frame loop.
//
// main() hands its arguments and the game's set-up here, so the tests can run
// the whole program in-process. The engine knows no options of its own: the
// game reads the command line and fills the engine's configuration. Exit
// codes: 0 normal end, 1 the engine or the screenshot failed, 2 a bad command
// line (the game's configure step says so).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/EngineConfig.h"

namespace hp {

class Application {
public:
    struct Setup {
        // The program's name at the start of its messages ("name: ...").
        std::string programName = "game";
        // Reads the command line (without the program name) and fills the engine's configuration;
        // returning an exit code ends the program there (a bad command line, a help text, commands
        // that print and leave).
        std::function<std::optional<int>(const std::vector<std::string>& args, EngineConfig& engine)> configure;
        // Registers the game's scenes and services (runs after the engine is up).
        std::function<void()> registerScenes;
        // The scene to open first.
        std::function<std::string()> firstScene;
    };

    static int main(int argc, char** argv, const Setup& setup);
    static int main(const std::vector<std::string>& args, const Setup& setup);  // args without the program name
};

}  // namespace hp
