#pragma once
// GameProgram is the game's side of the program's start: it points the data
// folder and the log where the command line says, opens the settings store
// (flushed on every way out), creates the audio controller with its sound
// registries and the scene switcher, loads the player's progress, answers the
// commands that print and leave (--progress), registers the scenes and opens
// the splash screen, which leads through the preload screen to the home
// screen. --level N and --level-file go straight into the level screen. With
// --autoplay a bot plays, through the range of --levels, printing one result
// line per level.
#include <optional>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "play/CommandLineOptions.h"

namespace hp {

class GameProgram {
public:
    // The set-up main() hands to Application::main.
    static Application::Setup MakeSetup();
    // Reads the game's command line into `options` and the engine's part of it into `engine`. A bad
    // command line prints its message on stderr and gives exit code 2; --help prints the options and gives 0.
    static std::optional<int> ReadCommandLine(const std::vector<std::string>& args, CommandLineOptions& options,
                                              EngineConfig& engine);
};

}  // namespace hp
