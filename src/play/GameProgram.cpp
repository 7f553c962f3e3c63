#include "play/GameProgram.h"

#include <cstdio>
#include <memory>

#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlaceholderScene.h"
#include "platform/SettingsStore.h"
#include "platform/audio/AudioSystem.h"
#include "play/AutoPlayer.h"
#include "common/Constants.h"
#include "play/GameScene.h"
#include "common/Global.h"
#include "levels/LevelLoader.h"
#include "player/DataController.h"
#include "player/FormatProgress.h"

namespace hp {
namespace {

// The one player data owner of the run; it outlives every scene.
std::unique_ptr<DataController>& dataController() {
    static std::unique_ptr<DataController> controller;
    return controller;
}

// The sound output of a windowed run (a headless run stays silent).
std::unique_ptr<AudioSystem>& audio() {
    static std::unique_ptr<AudioSystem> a;
    return a;
}

std::optional<int> beforeEngine(const CommandLineOptions& o) {
    if (!o.dataDir.empty()) DataFolder::SetOverride(o.dataDir);
    // The terminal shows warnings and errors; the log file keeps every line.
    Log::setVerbose(o.verbose);
    if (o.progress) {
        // Reads the save and the settings without writing anything.
        DataController controller;
        controller.LoadLocal();
        std::fputs(FormatProgress(controller.Player, SettingsStore::Instance()).c_str(), stdout);
        return 0;
    }
    if (!o.levelFile.empty()) {
        // A designer's file: say at once what is wrong with it.
        LevelLoader::Result r = LevelLoader::FromFile(o.levelFile);
        if (!r.ok()) {
            std::fprintf(stderr, "hexpop: %s\n", r.error.c_str());
            return 2;
        }
    }
    DataFolder::StartLog();
    // The bot's result lines are the output of a headless run; the log keeps the rest.
    if (o.autoplay && o.headless) Log::setStderr(false);
    return std::nullopt;
}

void registerServices(const CommandLineOptions& o) {
    SettingsStore::Instance();
    Engine::addShutdownHook([] { SettingsStore::Instance().Save(); });
    if (!dataController()) {
        dataController() = std::make_unique<DataController>();
        dataController()->LoadLocal();
    }
    if (!o.headless && !audio()) {
        audio() = std::make_unique<AudioSystem>();
        audio()->open();
        Engine::addShutdownHook([] { audio().reset(); }, 10);
    }
}

int firstLevel(const CommandLineOptions& o) {
    if (o.autoplay && o.levelsFrom > 0) return o.levelsFrom;
    if (o.level) return *o.level;
    return GameScene::MapStandInLevel();
}

}  // namespace

Application::Setup GameProgram::MakeSetup() {
    Application::Setup setup;
    setup.beforeEngine = beforeEngine;
    setup.registerScenes = [](const CommandLineOptions& o) {
        registerServices(o);
        PlaceholderScene::registerScene();
        GameScene::RegisterScenes();
        if (o.autoplay) {
            AutoPlayer::Settings s;
            s.fast = o.headless;
            s.quitAtEnd = o.headless && o.frames == 0;  // with --frames the frames end the run
            s.lastLevel = o.levelsTo > 0 ? o.levelsTo : firstLevel(o);
            AutoPlayer::Install(s);
        } else {
            AutoPlayer::Uninstall();
        }
    };
    setup.firstScene = [](const CommandLineOptions& o) {
        // No scene switcher yet: the level screen's reference resolution from the start.
        Constants::ScreenResolution = {720, 1280};
        Global::LevelFile = o.levelFile;
        Global::Level = firstLevel(o);
        return std::string(GameScene::kName);
    };
    return setup;
}

}  // namespace hp
