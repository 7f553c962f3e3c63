#pragma once
// A finger's drag for tests that drive the interface: press at `from`, move by
// `by` in `moves` equal steps with one frame each (`step()` runs a frame),
// release where it ended.
#include "platform/Input.h"
#include "platform/Math.h"

namespace hp::test {

template <class StepFn>
void injectDrag(Vec2 from, Vec2 by, int moves, StepFn&& step) {
    Input::inject(InputEvent::pointerDown(from));
    step();
    for (int i = 1; i <= moves; ++i) {
        Input::inject(InputEvent::pointerMove(from + by * (float(i) / float(moves))));
        step();
    }
    Input::inject(InputEvent::pointerUp(from + by));
    step();
}

}  // namespace hp::test
