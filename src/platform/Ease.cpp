/*
 * Computes each curve directly from the clamped progress, with no state between calls; bounce and
 * elastic are written out in one direction and mirrored as 1 - f(1 - t) for the other.
 */
#include "platform/Ease.h"

#include <cmath>

#include "platform/Math.h"

namespace hp {
namespace {
// Sets the overshoot: InBack dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;

// Four parabolas that meet at 1, t being shifted to the lowest point of each later one: 0.5 falls
// in the second and gives 0.766.
float outBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + 0.75f; }
    if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + 0.9375f; }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Penner's elastic with amplitude 1 and period 0.3.
float inElastic(float t) {
    // The formula alone would start at about -0.0005, not 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // The quarter-period shift s puts the sine at -1 when t = 1, so the curve lands on 1.
    const float p = 0.3f, s = p / 4;
    t -= 1;
    return -(std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
}
float outElastic(float t) { return 1 - inElastic(1 - t); }
}  // namespace

float evaluateEase(Ease e, float t) {
    t = clampf(t, 0, 1);
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: { float u = t - 1; return u * u * u + 1; }
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 + 4 * (t - 1) * (t - 1) * (t - 1);
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: { float u = t - 1; return u * u * ((kBack + 1) * u + kBack) + 1; }
        case Ease::InOutBack: {
            // The halving below would shrink the dip too; the larger s keeps it near -0.1.
            float s = kBack * 1.525f, u = t * 2;
            if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
            u -= 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
        case Ease::InBounce: return 1 - outBounce(1 - t);
        case Ease::OutBounce: return outBounce(t);
        // Each half runs at double speed over half the range: 0.75 gives 0.766 * 0.5 + 0.5 =
        // 0.883.
        case Ease::InOutBounce: return t < 0.5f ? (1 - outBounce(1 - 2 * t)) * 0.5f : outBounce(2 * t - 1) * 0.5f + 0.5f;
        case Ease::InElastic: return inElastic(t);
        case Ease::OutElastic: return outElastic(t);
        case Ease::InOutElastic: return t < 0.5f ? inElastic(2 * t) * 0.5f : outElastic(2 * t - 1) * 0.5f + 0.5f;
    }
    // Reached only by a value outside the enumerators, which eases linearly.
    return t;
}

}  // namespace hp
