/*
 * Builds two small effects from code: create() assembles a rig of pictures and one clip of keyed
 * tracks, then gives both to a CharacterAnimator. registerAll() wraps create() in pool factories
 * that add the EffectCallback which starts the clip and times the return. The clip names and the
 * 0.5 s lengths written in create() must agree with clips() and kLength.
 */
#include "bubbles/SkeletalEffects.h"

#include "bubbles/EffectCallback.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/world/CharacterAnimator.h"

namespace hp {

namespace {
PartTrack track(std::string part, std::vector<PartKey> keys) { return {std::move(part), std::move(keys)}; }
// The defaults describe a part at rest, unrotated, at full size and opaque, so a key names only
// what differs.
PartKey at(float t, Vec2 off = {}, float rot = 0, Vec2 scale = {1, 1}, float alpha = 1) { return {t, off, rot, scale, alpha}; }
}  // namespace

const std::vector<std::pair<std::string, std::string>>& SkeletalEffects::clips() {
    static const std::vector<std::pair<std::string, std::string>> v = {{"effect_hammer", "animation"},
                                                                       {"effect_metal", "action"}};
    return v;
}

GameObject* SkeletalEffects::create(const std::string& name, Transform* parent) {
    CharacterRig r;
    AnimationClip c;
    if (name == "effect_hammer") {
        // The hammer swings down onto the bubble and fades.
        r.parts.push_back({"hammer", "Pictures/bullet_hammer", "", {0.2f, 0.3f}, 0, {1, 1}, {1.1f, 1.1f}, {0.3f, 0.2f}, 0});
        r.parts.push_back({"flash", "Pictures/particle_ring", "", {0, 0}, 0, {1, 1}, {1.2f, 1.2f}, {0.5f, 0.5f}, 1});
        c = {"animation", 0.5f, {}, {}};
        // The hammer fades in raised at 70 degrees, strikes through to -20 at 0.22 s, rebounds to
        // -10 and fades out by 0.5 s.
        c.tracks.push_back(track("hammer", {at(0, {}, 70, {1, 1}, 0), at(0.1f, {}, 70), at(0.22f, {}, -20), at(0.3f, {}, -10), at(0.5f, {}, -10, {1, 1}, 0)}));
        // Stays invisible until 0.22 s and is opaque at 0.24 s, so the flash follows the blow.
        c.tracks.push_back(track("flash", {at(0, {}, 0, {0.1f, 0.1f}, 0), at(0.22f, {}, 0, {0.3f, 0.3f}, 0), at(0.24f, {}, 0, {0.4f, 0.4f}, 1), at(0.45f, {}, 0, {1.4f, 1.4f}, 0)}));
    } else if (name == "effect_metal") {
        // The iron ball flashes white and bursts into a ring.
        r.parts.push_back({"iron", "Pictures/iron", "", {0, 0}, 0, {1, 1}, {1, 1}, {0.5f, 0.5f}, 0});
        r.parts.push_back({"flash", "Pictures/particle_dot", "", {0, 0}, 0, {1, 1}, {1.4f, 1.4f}, {0.5f, 0.5f}, 1});
        r.parts.push_back({"ring", "Pictures/particle_ring", "", {0, 0}, 0, {1, 1}, {1.2f, 1.2f}, {0.5f, 0.5f}, 2});
        c = {"action", 0.5f, {}, {}};
        // The iron swells to 1.15 as the flash peaks at 0.08 s and is gone by 0.2 s; the last key
        // keeps it hidden until the clip ends.
        c.tracks.push_back(track("iron", {at(0), at(0.08f, {}, 0, {1.15f, 1.15f}), at(0.2f, {}, 0, {0.6f, 0.6f}, 0), at(0.5f, {}, 0, {0.6f, 0.6f}, 0)}));
        c.tracks.push_back(track("flash", {at(0, {}, 0, {0.4f, 0.4f}, 0), at(0.08f, {}, 0, {0.9f, 0.9f}, 1), at(0.3f, {}, 0, {1.2f, 1.2f}, 0)}));
        c.tracks.push_back(track("ring", {at(0, {}, 0, {0.3f, 0.3f}, 0), at(0.1f, {}, 0, {0.5f, 0.5f}, 1), at(0.5f, {}, 0, {1.8f, 1.8f}, 0)}));
    } else {
        // Returns before any object is created, so a wrong name leaves nothing to clean up.
        return nullptr;
    }
    GameObject* o = GameObject::create(name, parent);
    auto* a = o->addComponent<CharacterAnimator>();
    a->setSorting("Effects", 0);
    a->setRig(std::move(r));
    a->addClip(std::move(c));
    return o;
}

void SkeletalEffects::registerAll(ObjectPool& pool) {
    for (const auto& [name, clip] : clips()) {
        // Makes repeated calls harmless and keeps a template already registered under the name.
        if (pool.hasTemplate(name)) continue;
        // Copies the pair into the factory, which may run long after this loop; the explicit form
        // is needed because structured bindings could not be captured by plain name before C++20.
        pool.registerTemplate(name, [name = name, clip = clip] {
            GameObject* o = create(name);
            if (!o) return o;
            auto* fx = o->addComponent<EffectCallback>();
            // Found because create() has already added the animator.
            fx->animator = o->getComponent<CharacterAnimator>();
            fx->startAnimation = clip;
            fx->selfRecycleDelay = kLength;
            return o;
        });
    }
}

}  // namespace hp
