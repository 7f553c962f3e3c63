// The game program: reads the command line, starts the engine and opens the first scene.
#include "play/GameProgram.h"

int main(int argc, char** argv) { return hp::Application::main(argc, argv, hp::GameProgram::MakeSetup()); }
