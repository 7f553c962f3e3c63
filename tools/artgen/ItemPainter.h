#pragma once
// Draws the cannon's ammunition and machinery: the special bullets (hammer,
// bomb, triple bomb, dynamite, rainbow, shuriken, light bullet), the fire
// bubble's spinning blade, the cannon's base and barrel, the dotted guide-line
// textures, the cell highlight and the sprites of the particle effects.
#include "Canvas.h"

namespace hp::art {

class ItemPainter {
public:
    static Canvas hammer();
    static Canvas bomb();
    static Canvas tripleBomb();
    static Canvas dynamite();
    static Canvas rainbow();
    static Canvas shuriken();
    static Canvas lightBullet();
    static Canvas blade();
    static Canvas lightningBolt();  // 512 x 96: the flash across a row
    static Canvas cannonBase();    // 256 x 192
    static Canvas cannonBarrel();  // 112 x 176, muzzle at the top
    // One repeat of a dotted guide line: 64 x 64, a round dot of the colour.
    static Canvas guideDot(Color color);
    static Canvas hexHighlight();  // 128 x 128 hexagon outline with a glow

    // Particle sprites, white so that effects tint them.
    static Canvas particleDot();       // 64 x 64 soft round dot
    static Canvas particleStar();      // 64 x 64
    static Canvas particleConfetti();  // 32 x 20
    static Canvas particleSpark();     // 64 x 16 streak
    static Canvas particleRing();      // 64 x 64 thin ring (shock wave)
    static Canvas particlePetal();     // 48 x 32
    static Canvas particleShard();     // 40 x 40 broken piece
    static Canvas particleSmoke();     // 64 x 64 puff

    // A black bomb with its fuse, centred on `c`, radius `s` (used on several pictures).
    static void drawBomb(Canvas& c, Vec2 center, float s);
};

}  // namespace hp::art
