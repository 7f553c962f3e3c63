#pragma once
// Draws the balls of the field: the seven colour bubbles with their symbols
// for colour-blind players, and every special bubble of the field (blank,
// ice, brick, iron, magic brick, warp, bomb, fire, lightning, plus-three,
// rainbow flower, target and its bird). Every picture is 128 x 128 unless
// said otherwise, on a transparent background.
#include <string>

#include "Canvas.h"

namespace hp::art {

class BubblePainter {
public:
    static constexpr int kSize = 128;
    static constexpr float kRadius = 60.0f;

    // Colour index 1..7: Red, Blue, Yellow, Green, Cyan, Orange, Purple.
    static Color colorOf(int colorIndex);
    static const char* colorName(int colorIndex);  // "red", ...
    static Canvas colorBubble(int colorIndex);
    // The white symbol of a colour, centred on `c` with half size `s`.
    static Sdf colorSymbol(int colorIndex, Vec2 c, float s);

    static Canvas blank();
    static Canvas iceBlock(int crackStage);   // 0 whole, 1 and 2 cracked
    static Canvas iceCover(int crackStage);   // overlay drawn over a colour bubble
    static Canvas brick(int crackStage);
    static Canvas iron();
    static Canvas magicBrick();
    static Canvas warpOverlay();
    static Canvas warpBubble();
    static Canvas bombBubble(bool bigRange);
    static Canvas fireBubble();
    static Canvas lightningBubble();
    static Canvas plus3Bubble();
    static Canvas rainbowFlower();
    static Canvas targetBubble();
    static Canvas bird();  // 96 x 96
    static Sdf plusThree(Vec2 c, float s);
    static Sdf boltShape(Vec2 c, float s);
    static Sdf flameShape(Vec2 c, float s);
    static Sdf bombIcon(Vec2 c, float s);

private:
    static void cracks(Canvas& c, int stage, Color color, float width);
};

}  // namespace hp::art
