#include "play/GameProgram.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/DataFolder.h"
#include "play/CommandLine.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/ads/AdNetwork.h"
#include "platform/audio/AudioSystem.h"
#include "play/AILevelManager.h"
#include "play/AutoPlayer.h"
#include "ui/LevelTutorial.h"
#include "play/GameController.h"
#include "common/Constants.h"
#include "play/GameScene.h"
#include "common/Global.h"
#include "levels/LevelLoader.h"
#include "levels/LevelResources.h"
#include "levels/editors/EditorScenes.h"
#include "platform/Resources.h"
#include "player/DataController.h"
#include "player/FormatProgress.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "services/GameSfxController.h"
#include "services/SoundController.h"
#include "services/UISfxController.h"
#include "ui/HomeUI.h"
#include "ui/MapLayout.h"
#include "ui/MapUIManager.h"
#include "ui/PreloadUI.h"
#include "ui/SettingsAudioSwitches.h"
#include "ui/ShellLayout.h"
#include "ui/SplashUI.h"
#include "ui/UIController.h"
#include "services/AdManager.h"

namespace hp {
namespace {

// The one player data owner of the run; it outlives every scene.
std::unique_ptr<DataController>& dataController() {
    static std::unique_ptr<DataController> controller;
    return controller;
}

// The ad service of the run; it outlives every scene.
std::unique_ptr<AdManager>& adManager() {
    static std::unique_ptr<AdManager> ads;
    return ads;
}

// The sound output of a windowed run (a headless run stays silent).
std::unique_ptr<AudioSystem>& audio() {
    static std::unique_ptr<AudioSystem> a;
    return a;
}

// The audio controller and its two registries, for the whole run.
struct Sound {
    std::unique_ptr<GameSfxController> game;
    std::unique_ptr<UISfxController> ui;
    std::unique_ptr<SoundController> controller;
    SettingsAudioSwitches switches;
};
std::unique_ptr<Sound>& sound() {
    static std::unique_ptr<Sound> s;
    return s;
}

// Every clip of both registries, loaded before the first screen so that no first play stalls.
void preloadSounds() {
    AudioSystem* a = AudioSystem::instance();
    if (!a || !a->isOpen() || !sound()) return;
    for (const SfxRegistry* r : {static_cast<const SfxRegistry*>(sound()->game.get()),
                                 static_cast<const SfxRegistry*>(sound()->ui.get())})
        for (const auto& [name, clip] : r->Entries())
            for (const std::string& n : clip->names())
                if (n.rfind("Music", 0) != 0) a->preload(n);
}

// The pictures of the home screen and the levels' backgrounds.
void preloadPictures() {
    for (std::string_view p : ShellLayout::titleBubbles) Resources::loadTexture(std::string(p));
    for (const auto& d : ShellLayout::decos) Resources::loadTexture(std::string(d.picture));
    for (const char* p : {"Pictures/background_1", "Pictures/background_2", "Pictures/background_3",
                          "Pictures/background_4", "Pictures/bubble_blank", "Pictures/hamster_head"})
        Resources::loadTexture(p);
    // The level map's nodes and stars (its large pieces load with the map).
    for (std::string_view p : {MapLayout::nodeWon, MapLayout::nodeCurrent, MapLayout::nodeLocked, MapLayout::starFull,
                               MapLayout::starEmpty})
        Resources::loadTexture(p);
}

// The program starts at the splash unless it was asked for a level (or the bot plays).
bool straightIntoLevel(const CommandLineOptions& o) {
    return o.play || o.level || !o.levelFile.empty() || o.autoplay;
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
    if (!o.contentDir.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(o.contentDir, ec)) {
            std::fprintf(stderr, "hexpop: --content-dir: \"%s\" is not a folder\n", o.contentDir.c_str());
            return 2;
        }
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
    // The difficulty balancer (its stored counters are read at the start of the run, see below).
    Global::isUsingAIBalance = !o.noBalance;
    // Players get the levels' lessons; the bot and designers' level files go without.
    LevelTutorial::enabled = !o.autoplay && o.levelFile.empty() && !o.noTutorial;
    Global::turnOnAnimMonkeyPowerBall = o.monkey;
    if (!o.boosts.empty()) Global::GameBoosts = o.boosts;
    GameController::balancer = &AILevelManager::Instance();
    if (!o.headless && !audio()) {
        audio() = std::make_unique<AudioSystem>();
        audio()->open();
        Engine::addShutdownHook([] { audio().reset(); }, 10);
    }
    if (!sound()) {
        sound() = std::make_unique<Sound>();
        sound()->game = std::make_unique<GameSfxController>();
        sound()->ui = std::make_unique<UISfxController>();
        sound()->controller = std::make_unique<SoundController>();
        Engine::addShutdownHook([] { sound().reset(); }, 5);
    }
    if (!dataController()) {
        dataController() = std::make_unique<DataController>();
        // The switches are applied (without the click sound) once the save file is read.
        dataController()->SetAudio(&sound()->switches);
        dataController()->LoadLocal();
    }
    if (!adManager()) {
        // --ads picks how the stand-in network answers; a headless run closes every card at once.
        AdNetworkSettings ads = AdNetworkSettings::ForMode(o.ads).value_or(AdNetworkSettings{});
        AdNetwork::Configure(o.headless ? ads.Headless() : ads);
        adManager() = std::make_unique<AdManager>();
        Engine::addShutdownHook([] { adManager().reset(); }, 5);
    }
}

void registerShell(const CommandLineOptions& o) {
    // The switcher first: it sets the design resolution for every way into the game.
    UIController::Create();
    // The bot's fast runs switch levels directly: the frames of a transition would run the old
    // level on and change what the seeded random source hands out, so results stay comparable.
    if (o.autoplay && o.headless)
        GameController::switchScene = nullptr;
    else
        GameController::switchScene = [](const std::string& scene) {
            if (UIController* ui = UIController::instance)
                ui->SwitchScene(scene);
            else
                SceneManager::loadScene(scene);
        };
    // Leaving a level goes back to the map, which opens at the level just played.
    GameController::leaveScene = std::string("Scenes/") + MapUIManager::kSceneName;
    HomeUI::showEditorButtons = o.editors;
    MapUIManager::showShortcut = o.editors;
    PreloadUI::preparations = {{"sounds", preloadSounds}, {"pictures", preloadPictures}};
    // The difficulty balancer reads its stored counters on the preload screen; a start straight into a
    // level passes no preload screen and reads them in firstScene.
    PreloadUI::startupSteps = {[] { AILevelManager::Instance().getParamLevelInit(); }};
    SplashUI::RegisterScene();
    PreloadUI::RegisterScene();
    HomeUI::RegisterScene();
    MapUIManager::RegisterScene();
}

// The designers' editors read and write the content folder (--content-dir, else
// the game's own), and the game plays its levels from the same folder.
void registerEditorScenes(const CommandLineOptions& o) {
    const std::filesystem::path content = o.contentDir.empty() ? Resources::root() : std::filesystem::path(o.contentDir);
    LevelResources::SetRoot(content);
    EditorScenes::Register(content);
}

int firstLevel(const CommandLineOptions& o) {
    if (o.autoplay && o.levelsFrom > 0) return o.levelsFrom;
    if (o.level) return *o.level;
    return GameScene::MapStandInLevel();
}

}  // namespace

std::optional<int> GameProgram::ReadCommandLine(const std::vector<std::string>& args, CommandLineOptions& options,
                                                EngineConfig& cfg) {
    CommandLine::Result parsed = CommandLine::parse(args);
    if (!parsed.ok) {
        std::fprintf(stderr, "hexpop: %s\nTry 'hexpop --help' for the options.\n", parsed.error.c_str());
        return 2;
    }
    options = parsed.options;
    const CommandLineOptions& o = options;
    if (o.help) {
        std::fputs(CommandLine::usage().c_str(), stdout);
        return 0;
    }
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
    return std::nullopt;
}

Application::Setup GameProgram::MakeSetup() {
    Application::Setup setup;
    // The options of this run, read by the configure step and used by the later ones.
    auto options = std::make_shared<CommandLineOptions>();
    setup.programName = "hexpop";
    setup.configure = [options](const std::vector<std::string>& args, EngineConfig& cfg) -> std::optional<int> {
        if (std::optional<int> code = ReadCommandLine(args, *options, cfg)) return code;
        return beforeEngine(*options);
    };
    setup.registerScenes = [options] {
        const CommandLineOptions& o = *options;
        registerServices(o);
        GameScene::RegisterScenes();
        registerShell(o);
        registerEditorScenes(o);
        if (o.autoplay) {
            AutoPlayer::Settings s;
            s.fast = o.headless;
            s.lose = o.autoplayLose;
            s.quitAtEnd = o.headless && o.frames == 0;  // with --frames the frames end the run
            s.lastLevel = o.levelsTo > 0 ? o.levelsTo : firstLevel(o);
            AutoPlayer::Install(s);
        } else {
            AutoPlayer::Uninstall();
        }
    };
    setup.firstScene = [options] {
        const CommandLineOptions& o = *options;
        Global::LevelFile = o.levelFile;
        // --editor opens that editor at once; --editors alone shows their buttons on the home screen.
        if (!o.editor.empty()) return EditorScenes::SceneFor(o.editor);
        if (!straightIntoLevel(o)) return std::string(SplashUI::kSceneName);
        Global::Level = firstLevel(o);
        if (Global::isUsingAIBalance) AILevelManager::Instance().getParamLevelInit();
        return std::string(GameScene::kName);
    };
    return setup;
}

}  // namespace hp
