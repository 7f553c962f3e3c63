/*
 * Derives a free cell's centre from its row, column and geometry, leaving the source cell (0, 0).
 */
#include "board/NullConnectBall.h"

#include "board/BubbleMatrixControllerHelper.h"

namespace hp {

NullConnectBall::NullConnectBall(int r, int c, BubbleColor bbColor, const BubbleMatrixGeometry& geometry)
    : row(r), col(c), pos(BubbleMatrixControllerHelper::PositionForCell(r, c, geometry)), color(bbColor) {}

}  // namespace hp
