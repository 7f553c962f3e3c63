/*
 * Evaluates keyed colours and numbers by finding the first key at or after t and blending from the
 * one before it; outside the keys the end values hold.
 */
#include "platform/world/ParticleSettings.h"

namespace hp {

Color ColorGradient::evaluate(float t) const {
    if (keys.empty()) return Color::white();
    if (t <= keys.front().t) return keys.front().c;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].t) {
            const float span = keys[i].t - keys[i - 1].t;
            return Color::lerp(keys[i - 1].c, keys[i].c, span > 0 ? (t - keys[i - 1].t) / span : 1.0f);
        }
    }
    return keys.back().c;
}

float Curve::evaluate(float t) const {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().t) return keys.front().v;
    for (size_t i = 1; i < keys.size(); ++i) {
        // Two keys at the same t make a step: the first applies at t, the second just after.
        if (t <= keys[i].t) {
            const float span = keys[i].t - keys[i - 1].t;
            return lerpf(keys[i - 1].v, keys[i].v, span > 0 ? (t - keys[i - 1].t) / span : 1.0f);
        }
    }
    return keys.back().v;
}

}  // namespace hp
