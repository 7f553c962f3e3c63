#include "platform/Application.h"

#include <cstdio>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"

namespace hp {

int Application::main(int argc, char** argv, const Setup& setup) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    return main(args, setup);
}

int Application::main(const std::vector<std::string>& args, const Setup& setup) {
    EngineConfig cfg;
    if (setup.configure)
        if (std::optional<int> code = setup.configure(args, cfg)) return *code;

    const char* name = setup.programName.c_str();
    Engine engine(cfg);
    std::string err;
    if (!engine.init(&err)) {
        std::fprintf(stderr, "%s: %s\n", name, err.c_str());
        return 1;
    }
    if (setup.registerScenes) setup.registerScenes();
    std::string first = setup.firstScene ? setup.firstScene() : std::string();
    if (first.empty() || !SceneManager::loadScene(first)) {
        std::fprintf(stderr, "%s: there is no scene \"%s\" to start with\n", name, first.c_str());
        return 1;
    }
    SceneManager::endOfFrame();  // the first scene is built before the first frame
    return engine.run();
}

}  // namespace hp
