#pragma once
// Easing curves for tweens (Robert Penner's formulas): maps the linear progress
// t in [0, 1] to the eased progress (0 at t = 0, 1 at t = 1; the back and
// elastic curves overshoot in between).
namespace hp {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    InElastic, OutElastic, InOutElastic,
};

// The eased value of progress t (t is clamped to [0, 1]).
float evaluateEase(Ease e, float t);

}  // namespace hp
