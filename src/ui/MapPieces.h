#pragma once
// MapPieces is the arithmetic of the level map's pieces: which levels a piece
// holds, which piece holds a level, which piece lies at a given scroll height,
// where a piece and a level's node stand on the map, and the scroll height that
// centres a level in the view. Piece p counts from 0 at the bottom and uses
// entry p mod 4 of the piece tables in MapLayout. Everything is computed
// directly (no walk over the levels), so a level far up the map costs nothing.
#include "platform/Math.h"

namespace hp {

class MapPieces {
public:
    // The first level on piece p (p >= 0).
    static int FirstLevel(int piece);
    // Number of nodes on piece p.
    static int NodeCount(int piece);
    // The piece holding `level` (levels below 1 count as 1).
    static int PieceOfLevel(int level);
    // Height of the bottom edge of piece p above the map's start.
    static double PieceBottom(int piece);
    static float PieceHeight(int piece);
    // The piece at scroll height `a` (the view's bottom edge, units above the
    // map's start): the number of whole pieces below a; 0 for a <= the first piece.
    static int PieceAt(double a);
    // Where the node of `level` stands, x from the centre line, y above the map's start.
    static Vec2 NodePosition(int level);
    // The scroll height that puts `level`'s node at the middle of a view `viewHeight`
    // tall, kept within [0, maxScroll].
    static double ScrollToCentre(int level, float viewHeight, double maxScroll);
};

}  // namespace hp
