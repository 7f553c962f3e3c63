// The game program: reads the command line, starts the engine and opens the first scene.
#include "platform/Application.h"
#include "platform/PlaceholderScene.h"

int main(int argc, char** argv) {
    hp::Application::Setup setup;
    setup.registerScenes = [](const hp::CommandLineOptions&) { hp::PlaceholderScene::registerScene(); };
    setup.firstScene = [](const hp::CommandLineOptions&) { return std::string(hp::PlaceholderScene::kName); };
    return hp::Application::main(argc, argv, setup);
}
