#pragma once
// A title card shown until the game's own screens exist: a background, a
// cluster of bubbles drawn by code that bob on tweens, and bubbles rising
// from below. It is a real scene of the engine (camera, sprites, tweens,
// sequences), not gameplay.
#include <string>

namespace hp {

class PlaceholderScene {
public:
    static constexpr const char* kName = "Title";
    // Registers the scene under kName.
    static void registerScene();
    static void build();
};

}  // namespace hp
