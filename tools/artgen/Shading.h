#pragma once
// The shared looks of the game's art: the glossy sphere every ball is made
// of, its highlights, and a soft shadow under symbols.
#include "Canvas.h"

namespace hp::art {

class Shading {
public:
    // A lit ball of colour `base`: body with light from the upper left, a dark
    // rim, bounce light at the bottom and, unless `gloss` is 0, the window
    // highlight and sparkle.
    static void sphere(Canvas& c, Vec2 center, float radius, Color base, float gloss = 1.0f);
    // Only the highlights of `sphere` (for balls whose body is drawn otherwise).
    static void gloss(Canvas& c, Vec2 center, float radius, float strength = 1.0f);
    // Fills `shape` with `color` over a soft dark halo, so that a white symbol
    // reads on any colour.
    static void symbol(Canvas& c, const Sdf& shape, Color color, float shadow = 0.35f);
    // Lambert-like light of a sphere at p, 0 (dark side) to 1 (lit).
    static float light(Vec2 p, Vec2 center, float radius);
    // How a character's fur is shaded: its outline colour and how far the dark
    // and lit sides move from the base colour.
    struct Fur {
        Color line;
        float shade;
        float lit;
    };
    // Fills a character's part with a dark outline and fur shading lit from the upper left.
    static void fur(Canvas& c, const Sdf& s, Vec2 center, float radius, Color base, const Fur& look);
};

}  // namespace hp::art
