#pragma once
// Draws the level map's pictures: the four map pieces (720 wide, the heights
// of MapLayout, opaque) with the road through the node places of MapLayout,
// and the node discs (won, current, locked) and the star pair of the node rows.
// The pieces share one cycle of ground colours, so piece 4's top joins piece
// 1's bottom and the map can repeat without a seam.
#include "Canvas.h"

namespace hp::art {

class MapPainter {
public:
    // Piece p mod 4 (0 to 3).
    static Canvas piece(int pieceMod4);
    // The picture at half its width and height: the map stretches each piece over its place, so a piece
    // ships at 360 pixels wide (a quarter of the bytes; the painted ground has no fine detail to lose).
    static Canvas halfSize(const Canvas& full);
    static Canvas nodeWon();
    static Canvas nodeCurrent();
    static Canvas nodeLocked();
    static Canvas star();
    static Canvas starEmpty();

private:
    static Canvas node(Color base, Color ring);
};

}  // namespace hp::art
