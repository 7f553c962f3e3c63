#pragma once
// A tween made of other tweens placed on one timeline.
//
// `append` puts a tween after everything so far, `join` starts it together
// with the last appended one, `insert` places it at an absolute time;
// intervals and callbacks take places the same way. A tween put in a sequence
// is driven by the sequence only (its own target, loops and delay still
// apply; infinite loops count as one). Each child reads its start values when
// the sequence first reaches it. The sequence itself can loop (Restart or Yoyo;
// callbacks fire only when crossed going forwards), be delayed, have a target
// and be killed like any tween; its easing is always linear.
#include <functional>

#include "platform/Tween.h"

namespace hp {

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(uint64_t id) : Tween(id) {}

    Sequence& append(Tween t);
    Sequence& join(Tween t);
    Sequence& insert(float atTime, Tween t);
    Sequence& prepend(Tween t);
    Sequence& appendInterval(float seconds);
    Sequence& prependInterval(float seconds);
    Sequence& appendCallback(std::function<void()> fn);
    Sequence& insertCallback(float atTime, std::function<void()> fn);
};

}  // namespace hp
