#pragma once
// The game's particle effects, ready made: each name builds an object with
// one or more particle systems (the first, on the root, takes the tint of
// setStartColor; its children add sparkle). Pooled effects play when handed
// out and go back to the pool by themselves when they end.
//
// Names: "SparkExplosion2D" (ordinary pop), "effect_flower_blow" (cleared by
// the rainbow flower), "ExplosionFireballFire" (bombs and dynamite),
// "effect_rainbow" (rainbow bullet), "effect_brick", "effect_magic_brick",
// "effect_bubble_blank", "effect_ice" (ice breaking), "Confetti" (big shots
// and wins), "BallTrail" (follows a flying ball; looping, stopped by hand),
// "ScoreSparkle" (a small burst of stars where points are won), "LightningEffect"
// (the lightning bullet's flash along a row).
#include <string>
#include <string_view>
#include <vector>

#include "platform/world/ParticleSettings.h"

namespace hp {

class GameObject;
class ObjectPool;
class Transform;

class ParticlePresets {
public:
    static const std::vector<std::string>& names();
    static bool has(std::string_view name);
    // A new effect object (inactive systems are not needed: it plays when active).
    static GameObject* create(std::string_view name, Transform* parent = nullptr);
    // Registers every preset as a template of the pool under its name.
    static void registerAll(ObjectPool& pool, int preloadEach = 0);
    // The settings of the parts of an effect, root first (empty for an unknown name).
    static std::vector<ParticleSettings> parts(std::string_view name);
};

}  // namespace hp
