#include "platform/Application.h"

#include <cstdio>
#include <memory>

#include "platform/CommandLine.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"

#ifdef __EMSCRIPTEN__
#include "platform/BrowserPage.h"
#include "platform/BrowserStorage.h"
#include "platform/DataFolder.h"
#endif

namespace hp {
namespace {

EngineConfig configFor(const CommandLineOptions& o) {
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
    return cfg;
}

// Starts the engine, the game's services and the first scene; an exit code when that fails.
std::optional<int> start(Engine& engine, const CommandLineOptions& o, const Application::Setup& setup) {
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
    return std::nullopt;
}

#ifdef __EMSCRIPTEN__
// A web page: the data folder is read in from the browser storage first (the
// frames wait for it), then the game starts as in a native run and each of
// the page's animation frames is one engine frame.
struct BrowserRun {
    CommandLineOptions options;
    Application::Setup setup;
    std::unique_ptr<Engine> engine;
    bool started = false;
};

int runInBrowser(const CommandLineOptions& o, const Application::Setup& setup) {
    static BrowserRun run;  // outlives main(), which returns to the browser
    run.options = o;
    run.setup = setup;
    if (!o.dataDir.empty()) DataFolder::SetOverride(o.dataDir);
    BrowserStorage::Mount(DataFolder::Path());
    BrowserPage::UnlockAudioOnFirstTouch();
    BrowserPage::SaveSettingsWhenHidden();
    BrowserPage::RunFrames([] {
        if (!run.started) {
            if (!BrowserStorage::Ready()) return;
            run.started = true;
            if (run.setup.beforeEngine && run.setup.beforeEngine(run.options)) {
                BrowserPage::StopFrames();
                return;
            }
            run.engine = std::make_unique<Engine>(configFor(run.options));
            if (start(*run.engine, run.options, run.setup)) {
                BrowserPage::StopFrames();
                return;
            }
        }
        run.engine->step();
        if (run.engine->quitRequested()) {
            run.engine->shutdown();
            BrowserPage::StopFrames();
        }
    });
    return 0;
}
#endif

}  // namespace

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

#ifdef __EMSCRIPTEN__
    if (!o.headless) return runInBrowser(o, setup);
#endif

    if (setup.beforeEngine)
        if (std::optional<int> code = setup.beforeEngine(o)) return *code;

    Engine engine(configFor(o));
    if (std::optional<int> code = start(engine, o, setup)) return *code;
    return engine.run();
}

}  // namespace hp
