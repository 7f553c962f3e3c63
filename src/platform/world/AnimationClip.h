#pragma once
// One named animation of a character made of parts: keyframed offsets,
// turns, scales and opacity per part, and picture swaps (a blink, the ball
// in the hands). Offsets and turns add to the part's rest pose, scales
// multiply it. Between keys the motion eases in and out.
#include <string>
#include <vector>

#include "platform/Math.h"

namespace hp {

struct PartKey {
    float time = 0;
    Vec2 offset{};
    float rotation = 0;  // degrees, counter-clockwise
    Vec2 scale{1, 1};
    float alpha = 1;
};

struct PartTrack {
    std::string part;
    std::vector<PartKey> keys;  // sorted by time
};

struct PictureKey {
    float time = 0;
    std::string part;
    std::string picture;  // resource name; empty hides the part
};

struct AnimationClip {
    std::string name;
    float duration = 1.0f;
    std::vector<PartTrack> tracks;
    std::vector<PictureKey> pictures;

    // The pose of `part` at time t (rest when the clip does not move it).
    PartKey sample(const std::string& part, float t, bool* keyed = nullptr) const;
    // The picture `part` shows at time t; false when the clip does not set one.
    bool pictureAt(const std::string& part, float t, std::string* picture) const;
    // The same picture, as the clip holds it; null when the clip does not set one.
    const std::string* pictureKeyAt(const std::string& part, float t) const;
};

}  // namespace hp
