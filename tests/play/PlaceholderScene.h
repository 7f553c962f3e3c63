#pragma once
// A scene for the engine's program tests: a background, a cluster of bubbles
// drawn by code that bob on tweens, and bubbles rising from below. It is a
// real scene of the engine (camera, sprites, tweens, sequences), not gameplay;
// the game itself never opens it.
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
