// Fuzzes the level documents: any text must parse or be refused with a
// message, and a document the checks accept must set up a field headless
// without a crash, a leak or undefined behaviour, with one bubble per tile.
#include "field/BubbleController.h"
#include "field/FieldLayout.h"
#include "field/FieldScene.h"
#include "levels/LevelDocumentError.h"
#include "levels/LevelLoader.h"
#include "levels/XMLLevel.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

#include <cstdlib>

namespace {

// One engine for the whole run, never destroyed: the engine's own statics
// (its hook lists) may be gone by the time a static owner would end it.
hp::Engine& engine() {
    static hp::Engine* e = [] {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        hp::Log::setStderr(false);
        hp::EngineConfig c;
        c.headless = true;
        c.seed = 1;
        c.seedGiven = true;
        return new hp::Engine(c);
    }();
    return *e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hp::Engine& e = engine();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    hp::XMLLevel level;
    try {
        level = hp::XMLLevel::Parse(text, "fuzz.xml");
    } catch (const hp::LevelDocumentError& err) {
        if (std::string_view(err.what()).empty()) std::abort();
        return 0;
    }
    if (!hp::LevelLoader::Check(level, "The level").empty()) return 0;

    hp::FieldScene scene = hp::FieldScene::Build(hp::FieldLayout{});
    scene.controller->SetUpLevel(level);
    scene.controller->SetCameraDistance();
    scene.controller->enableBallCollidersInCamera();
    e.step();
    if (scene.controller->BubblesList().size() != level.Tiles.size()) std::abort();
    hp::GameObject::destroyScene();
    e.step();
    return 0;
}
