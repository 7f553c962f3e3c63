/*
 * Evaluates an animation clip at a time t for one named part. sample() blends the offset,
 * rotation, scale and alpha between the two surrounding keys, while the picture lookups step from
 * key to key without blending.
 */
#include "platform/world/AnimationClip.h"

namespace hp {

namespace {
// Smoothstep: flat at both ends, so motion slows into every key; 0.25 maps to about 0.156.
float ease(float t) { return t * t * (3.0f - 2.0f * t); }
}  // namespace

PartKey AnimationClip::sample(const std::string& part, float t, bool* keyed) const {
    for (const PartTrack& tr : tracks) {
        // The first track with keys for this part decides; later ones are not looked at.
        if (tr.part != part || tr.keys.empty()) continue;
        if (keyed) *keyed = true;
        const auto& k = tr.keys;
        // Times outside the keys hold the first or last key. The search expects keys in ascending
        // time.
        if (t <= k.front().time) return k.front();
        for (size_t i = 1; i < k.size(); ++i) {
            if (t <= k[i].time) {
                const float span = k[i].time - k[i - 1].time;
                const float u = span > 0 ? ease((t - k[i - 1].time) / span) : 1.0f;
                PartKey out;
                out.time = t;
                out.offset = Vec2::lerp(k[i - 1].offset, k[i].offset, u);
                out.rotation = lerpf(k[i - 1].rotation, k[i].rotation, u);
                out.scale = Vec2::lerp(k[i - 1].scale, k[i].scale, u);
                out.alpha = lerpf(k[i - 1].alpha, k[i].alpha, u);
                return out;
            }
        }
        return k.back();
    }
    if (keyed) *keyed = false;
    return {};
}

bool AnimationClip::pictureAt(const std::string& part, float t, std::string* picture) const {
    const std::string* p = pictureKeyAt(part, t);
    // Without a reached key, *picture keeps its old value.
    if (p) *picture = *p;
    return p != nullptr;
}

const std::string* AnimationClip::pictureKeyAt(const std::string& part, float t) const {
    // The latest key already reached; before the first key the rest picture shows.
    const PictureKey* best = nullptr;
    // Keys may stand in any order, and of equal times the later entry wins. The small tolerance
    // still catches a key when rounding leaves t just short of it.
    for (const PictureKey& k : pictures)
        if (k.part == part && k.time <= t + 1e-6f && (!best || k.time >= best->time)) best = &k;
    return best ? &best->picture : nullptr;
}

}  // namespace hp
