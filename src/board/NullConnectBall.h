#pragma once
// One free cell seen from a bubble next to it: where the cell is, the colour a
// ball shot into it would join, and the bubble it was found from. The shooter
// picks ball colours and aims from lists of these; sorting puts the lowest
// cells first.
#include "board/BubbleMatrixGeometry.h"
#include "common/BubbleTypes.h"
#include "platform/Math.h"

namespace hp {

struct NullConnectBall {
    int row = 0;
    int col = 0;
    Vec2 pos;  // centre of the cell in spawn-field space (z is the geometry's depth)
    BubbleColor color = BubbleColor::None;
    int rowBubbleConnect = 0;
    int colBubbleConnect = 0;

    NullConnectBall() = default;
    NullConnectBall(int r, int c, BubbleColor bbColor, const BubbleMatrixGeometry& geometry);
    // A cell whose centre is already known, found from the bubble at (fromRow, fromCol).
    NullConnectBall(int r, int c, Vec2 centre, BubbleColor bbColor, int fromRow, int fromCol)
        : row(r), col(c), pos(centre), color(bbColor), rowBubbleConnect(fromRow), colBubbleConnect(fromCol) {}

    // -1, 0 or +1 by the height of the cell centres.
    int CompareTo(const NullConnectBall& other) const {
        if (pos.y < other.pos.y) return -1;
        if (pos.y > other.pos.y) return 1;
        return 0;
    }
    bool operator<(const NullConnectBall& other) const { return CompareTo(other) < 0; }
};

}  // namespace hp
