#include "platform/Application.h"

#include <cstdio>

#include "platform/CommandLine.h"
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
    CommandLine::Result parsed = CommandLine::parse(args);
    if (!parsed.ok) {
        std::fprintf(stderr, "hexpop: %s\nTry 'hexpop --help' for the options.\n", parsed.error.c_str());
        return 2;
    }
    const CommandLineOptions& o = parsed.options;
    if (o.help) {
        std::fputs(CommandLine::usage().c_str(), stdout);
        return 0;
    }

    if (setup.beforeEngine)
        if (std::optional<int> code = setup.beforeEngine(o)) return *code;

    EngineConfig cfg;
    cfg.headless = o.headless;
    if (o.windowWidth > 0) {
        cfg.windowWidth = o.windowWidth;
        cfg.windowHeight = o.windowHeight;
    }
    cfg.headlessFps = o.fps;
    cfg.maxFrames = o.frames;
    cfg.screenshotPath = o.screenshot;
    if (o.seed) {
        cfg.seed = *o.seed;
        cfg.seedGiven = true;
    }

    Engine engine(cfg);
    std::string err;
    if (!engine.init(&err)) {
        std::fprintf(stderr, "hexpop: %s\n", err.c_str());
        return 1;
    }
    if (setup.registerScenes) setup.registerScenes(o);
    std::string first = setup.firstScene ? setup.firstScene(o) : std::string();
    if (first.empty() || !SceneManager::loadScene(first)) {
        std::fprintf(stderr, "hexpop: there is no scene \"%s\" to start with\n", first.c_str());
        return 1;
    }
    SceneManager::endOfFrame();  // the first scene is built before the first frame
    return engine.run();
}

}  // namespace hp
