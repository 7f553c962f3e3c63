#include "play/GameProgram.h"

#include <cstdio>
#include <memory>

#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlaceholderScene.h"
#include "platform/SettingsStore.h"
#include "player/DataController.h"
#include "player/FormatProgress.h"

namespace hp {
namespace {

// The one player data owner of the run; it outlives every scene.
std::unique_ptr<DataController>& dataController() {
    static std::unique_ptr<DataController> controller;
    return controller;
}

std::optional<int> beforeEngine(const CommandLineOptions& o) {
    if (!o.dataDir.empty()) DataFolder::SetOverride(o.dataDir);
    if (o.progress) {
        // Reads the save and the settings without writing anything.
        DataController controller;
        controller.LoadLocal();
        std::fputs(FormatProgress(controller.Player, SettingsStore::Instance()).c_str(), stdout);
        return 0;
    }
    DataFolder::StartLog();
    return std::nullopt;
}

void registerServices() {
    SettingsStore::Instance();
    Engine::addShutdownHook([] { SettingsStore::Instance().Save(); });
    if (!dataController()) {
        dataController() = std::make_unique<DataController>();
        dataController()->LoadLocal();
    }
}

}  // namespace

Application::Setup GameProgram::MakeSetup() {
    Application::Setup setup;
    setup.beforeEngine = beforeEngine;
    setup.registerScenes = [](const CommandLineOptions&) {
        registerServices();
        PlaceholderScene::registerScene();
    };
    setup.firstScene = [](const CommandLineOptions&) { return std::string(PlaceholderScene::kName); };
    return setup;
}

}  // namespace hp
