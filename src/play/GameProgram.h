#pragma once
// GameProgram is the game's side of the program's start: it points the data
// folder and the log where the command line says, opens the settings store
// (flushed on every way out), loads the player's progress, answers the
// commands that print and leave (--progress), and registers the scenes.
#include "platform/Application.h"

namespace hp {

class GameProgram {
public:
    // The set-up main() hands to Application::main.
    static Application::Setup MakeSetup();
};

}  // namespace hp
