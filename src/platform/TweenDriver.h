#pragma once
// What a value tween moves: it reads its start value when the tween starts and
// sets the value for an eased progress on every step. One object per tween holds
// the getter, the setter and both ends, so making a tween costs one allocation
// for them, from reused memory (see Tweens.cpp for the kinds).
#include <cstddef>

#include "platform/SmallBlocks.h"

namespace hp {

class TweenDriver {
public:
    // Drivers are made and dropped with their tweens: their memory is reused (see SmallBlocks.h).
    static void* operator new(size_t size) { return SmallBlocks::allocate(size); }
    static void operator delete(void* p, size_t size) noexcept { SmallBlocks::release(p, size); }

    virtual ~TweenDriver();
    // Reads the start values; returns the distance to cover (for speed-based tweens).
    virtual float capture() = 0;
    // Sets the value for eased progress e.
    virtual void apply(float e) = 0;
};

}  // namespace hp
