#include "platform/Application.h"

#include <cstdio>
#include <memory>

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

// Starts the engine, the game's services and the first scene; an exit code when that fails.
std::optional<int> start(Engine& engine, const Application::Setup& setup) {
    const char* name = setup.programName.c_str();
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
    return std::nullopt;
}

#ifdef __EMSCRIPTEN__
// A web page: the data folder is read in from the browser storage first (the
// frames wait for it), then the game is configured and starts as in a native
// run, and each of the page's animation frames is one engine frame.
struct BrowserRun {
    std::vector<std::string> args;
    Application::Setup setup;
    std::unique_ptr<Engine> engine;
    bool started = false;
};

int runInBrowser(const std::vector<std::string>& args, const Application::Setup& setup) {
    static BrowserRun run;  // outlives main(), which returns to the browser
    run.args = args;
    run.setup = setup;
    BrowserStorage::Mount(DataFolder::Path());
    BrowserPage::UnlockAudioOnFirstTouch();
    BrowserPage::SaveSettingsWhenHidden();
    BrowserPage::RunFrames([] {
        if (!run.started) {
            if (!BrowserStorage::Ready()) return;
            run.started = true;
            EngineConfig cfg;
            if (run.setup.configure && run.setup.configure(run.args, cfg)) {
                BrowserPage::StopFrames();
                return;
            }
            run.engine = std::make_unique<Engine>(cfg);
            if (start(*run.engine, run.setup)) {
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
#ifdef __EMSCRIPTEN__
    return runInBrowser(args, setup);
#else
    EngineConfig cfg;
    if (setup.configure)
        if (std::optional<int> code = setup.configure(args, cfg)) return *code;
    Engine engine(cfg);
    if (std::optional<int> code = start(engine, setup)) return *code;
    return engine.run();
#endif
}

}  // namespace hp
