// Draws the field of a level, hanging in its cells under the top border, with
// the background and the cannon, through the headless renderer into a PNG:
//   field_showcase [level number = 12] [output = /tmp/field.png]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FieldBenchSupport.h"
#include "bubbles/BaseBubble.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"

using namespace hp;

// Builds the scene in dependency order: the engine first, then the level document, then the field,
// so a bad level number ends the run before any object is created. Every failure handled here
// prints one line to stderr and returns 1; 0 means the picture was saved.
int main(int argc, char** argv) {
    // Text that is not a number becomes 0 through atoi, so "abc" looks for Level0.xml.
    const int levelNumber = argc > 1 ? std::atoi(argv[1]) : 12;
    const std::string out = argc > 2 ? argv[2] : "/tmp/field.png";
    Log::setStderr(false);
    EngineConfig c;
    c.headless = true;
    c.headlessAlwaysDraw = true;
    // The fixed seed keeps the engine's random choices the same from run to run, so pictures can
    // be compared.
    c.seed = 3;
    c.seedGiven = true;
    Engine engine(c);
    std::string error;
    if (!engine.init(&error)) {
        std::fprintf(stderr, "field_showcase: %s\n", error.c_str());
        return 1;
    }
    const auto path = std::filesystem::path(HEXPOP_CONTENT_DIR) / "Levels" / ("Level" + std::to_string(levelNumber) + ".xml");
    // Loading can fail in two ways, an exception or an empty optional. Both are handled before
    // `*level` is read further down.
    std::optional<XMLLevel> level;
    try {
        level = XMLLevel::Load(path);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "field_showcase: %s\n", e.what());
        return 1;
    }
    if (!level) {
        std::fprintf(stderr, "field_showcase: no level document %s\n", path.string().c_str());
        return 1;
    }

    // The controller keeps pointers to this object, so it must stay alive while frames are
    // stepped. BuildField also fills in its cannon and muzzle, used below.
    bench::QuietHooks hooks;
    FieldLayout layout;
    FieldScene scene = bench::BuildField(hooks, layout);
    // The background behind everything, the cannon at the muzzle.
    GameObject* bg = GameObject::create("Background", scene.camera);
    auto* bgSprite = bg->addComponent<SpriteRenderer>(Resources::loadTexture("Pictures/background_1"));
    bgSprite->setSize(layout.screenResolution);
    bgSprite->setSortingLayer("Background");
    auto* base = GameObject::create("CannonBase", hooks.cannon)->addComponent<SpriteRenderer>(
        Resources::loadTexture("Pictures/cannon_base"));
    base->setSize({160, 120});
    // Relative to the cannon, which sits at (0, muzzleY) under the camera: the base lands at
    // muzzleY - 70.
    base->transform()->setLocalPosition({0, -70});
    auto* barrel = GameObject::create("Barrel", hooks.cannon)->addComponent<SpriteRenderer>(
        Resources::loadTexture("Pictures/cannon_barrel"));
    barrel->setSize({70, 110});
    barrel->transform()->setLocalPosition({0, 0});

    scene.controller->SetUpLevel(*level);
    scene.controller->SetCameraDistance();
    scene.controller->enableBallCollidersInCamera();
    // A ball waiting at the muzzle.
    BaseBubble* ball = scene.controller->SpawnBubbleOfType(BubbleType::Color, true);
    ball->SetColor(BubbleColor::Orange);
    // This is a world position, so the lift of 40 is multiplied by worldScale, unlike the local
    // offsets above.
    ball->transform()->setPosition(hooks.muzzle->position() + Vec2{0, 40 * layout.worldScale});
    ball->Avatar->orderInLayer = 5;

    engine.stepFrames(40);  // the warp bubbles finish their fade
    if (!engine.saveScreenshot(out, &error)) {
        std::fprintf(stderr, "field_showcase: %s\n", error.c_str());
        return 1;
    }
    std::printf("wrote %s\n", out.c_str());
    return 0;
}
