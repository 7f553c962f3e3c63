#pragma once
// Draws the parts of the monkey of the level screen's monkey mode (the power
// bar's owner in the bottom right corner): body, head with its face, ear, arm,
// foot, a curled tail, and the soft light that glows behind its power bar. The eyes are the hamster's. Each part is drawn
// upright in its own picture, with its pivot where the monkey's rig expects
// it (src/ui/MonkeyCharacter.cpp).
#include "Canvas.h"

namespace hp::art {

class MonkeyPainter {
public:
    static Canvas body();  // 120 x 132, pivot at the hips (bottom centre)
    static Canvas head();  // 176 x 156, pivot at the chin
    static Canvas ear();   // 60 x 60, pivot at the centre
    static Canvas arm();   // 36 x 84, pivot at the shoulder (top)
    static Canvas foot();  // 64 x 36
    static Canvas tail();  // 96 x 120, pivot at the root (bottom left)
    static Canvas glow();  // 128 x 128, a white light fading out to the edge (tinted by the game)
};

}  // namespace hp::art
