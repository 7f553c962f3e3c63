#pragma once
// Draws the parts of the hamster mascot that stands beside the cannon: body,
// head, ear, eye (open and closed), arm and foot. The character animator puts
// them together and moves them; each part is drawn upright, in its own
// picture, with its pivot where the animator expects it (see README).
#include "Canvas.h"

namespace hp::art {

class CharacterPainter {
public:
    static Canvas body();       // 128 x 144, pivot at the hips (bottom centre)
    static Canvas head();       // 168 x 144, pivot at the chin
    static Canvas ear();        // 56 x 56, pivot at the base
    static Canvas eye();        // 32 x 36
    static Canvas eyeClosed();  // 32 x 36
    static Canvas arm();        // 40 x 72, pivot at the shoulder (top)
    static Canvas foot();       // 60 x 36
};

}  // namespace hp::art
