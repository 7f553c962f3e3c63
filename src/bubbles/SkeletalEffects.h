#pragma once
// The two small skeletal effects of the field, drawn by the character
// animation runtime: "effect_hammer" (clip "animation": a hammer blow) and
// "effect_metal" (clip "action": the iron ball flashing apart). In the pool
// each carries an EffectCallback: handed out, it plays its clip once and goes
// back to the pool when the clip is over. Sizes are in picture pixels / 100.
#include <string>
#include <utility>
#include <vector>

namespace hp {

class GameObject;
class ObjectPool;
class Transform;

class SkeletalEffects {
public:
    // Seconds each effect's clip lasts.
    static constexpr float kLength = 0.5f;
    // The effects by pool name, each with the name of its clip.
    static const std::vector<std::pair<std::string, std::string>>& clips();
    // A new object showing effect `name` (null for a name that is no effect).
    static GameObject* create(const std::string& name, Transform* parent = nullptr);
    // Registers every effect with the pool (self-returning, as above).
    static void registerAll(ObjectPool& pool);
};

}  // namespace hp
