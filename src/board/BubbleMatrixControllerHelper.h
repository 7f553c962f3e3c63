#pragma once
// The computations of the hexagonal grid: where the centre of a cell lies,
// which cell holds a point, which cells neighbour a cell in which direction,
// and which cell a flying ball takes when it touches a bubble of the field.
// Cells are 2D vectors with x = row (0 at the top, growing downwards) and
// y = column (0 at the left); odd rows hold one cell fewer and are shifted
// half a cell to the right. Row parity is taken with `row & 1`, so rows above
// row 0 alternate like every other row.
#include <array>

#include "board/BubbleMatrixGeometry.h"
#include "platform/Math.h"

namespace hp {

class BubbleMatrix;
class IMatrixBubble;

class BubbleMatrixControllerHelper {
public:
    // A (row change, column change) step to a neighbour cell.
    struct Offset {
        int row;
        int col;
    };

    // One candidate cell while snapping a landing ball: a cell and its direction in degrees.
    struct MyPoint {
        Vec2 pos;
        float angle = 0;
    };

    // Neighbour directions in the order of 60° sectors counter-clockwise from
    // straight up: up-left, left, down-left, down-right, right, up-right.
    static constexpr std::array<Offset, 6> adjacencePatternEven = {
        {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {0, 1}, {-1, 0}}};
    static constexpr std::array<Offset, 6> adjacencePatternOdd = {
        {{-1, 0}, {0, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}}};

    static constexpr bool IsOddRow(int row) { return (row & 1) != 0; }
    static constexpr const std::array<Offset, 6>& PatternForRow(int row) {
        return IsOddRow(row) ? adjacencePatternOdd : adjacencePatternEven;
    }
    // Cells in a row: Columns on an even row, Columns - 1 on an odd one.
    static constexpr int RowWidth(int row, int columns) { return IsOddRow(row) ? columns - 1 : columns; }

    // A cell coordinate as a whole number, truncated towards zero; NaN gives -1000.
    static int ToCellCoord(float v);

    // Centre of a cell in spawn-field space (z is the geometry's depth and is not carried).
    // (Inline: the free-cell queries compute it for every cell they list.)
    static Vec2 PositionForCell(Vec2 cell, const BubbleMatrixGeometry& geometry);
    static Vec2 PositionForCell(int row, int column, const BubbleMatrixGeometry& geometry) {
        const float half = static_cast<float>(geometry.Columns / 2);
        const float h = geometry.RowPitch();
        const float col = static_cast<float>(column);
        const float x = IsOddRow(row) ? geometry.CellSize * (col - half + 1.0f) - 0.5f * geometry.CellSize
                                      : geometry.CellSize * (col - half);
        const float y = geometry.AnchorPoint - h * static_cast<float>(geometry.RowsOnScreen) + 0.5f * h +
                        h * static_cast<float>(geometry.Rows - row - 1);
        return {x, y};
    }

    // The cell whose area holds a point of spawn-field space. A point between
    // two row centres belongs to the upper row; rows are raised to 0 but not
    // limited below the field. A geometry without a positive row pitch or a
    // point that is not finite gives (-1000, -1000).
    static Vec2 CellForPosition(Vec2 position, const BubbleMatrixGeometry& geometry);

    // Landing cell of a ball that takes the place of the bubble it hit: the
    // target's own cell, moved in from beyond the walls.
    static Vec2 CellForCollision(Vec2 targetCell, const BubbleMatrix& matrix, const BubbleMatrixGeometry& geometry);
    static Vec2 CellForCollision(const IMatrixBubble& target, const BubbleMatrix& matrix,
                                 const BubbleMatrixGeometry& geometry);

    // Landing cell of a ball that hit `target` and comes to rest next to it, on
    // the side it came from. When that cell is taken, the free neighbour whose
    // direction has the smallest signed angle difference from the impact wins
    // (the "joker" rule); cells beyond the right or left wall are moved in.
    static Vec2 CellForCollision2(Vec2 bubbleWorldPos, Vec2 targetWorldPos, Vec2 targetCell,
                                  const BubbleMatrix& matrix, const BubbleMatrixGeometry& geometry);
    static Vec2 CellForCollision2(const IMatrixBubble& bubble, const IMatrixBubble& target,
                                  const BubbleMatrix& matrix, const BubbleMatrixGeometry& geometry);

    // location plus the offset of direction index (0 to 5), by the parity of
    // location's row. Throws std::out_of_range for another index.
    static Vec2 GetAdjacenceLocation(int index, Vec2 location);

    // Signed difference from angle `from` to angle `to` in degrees, in (-180, 180],
    // counter-clockwise positive.
    static float SignedAngleDifference(float from, float to);

    // Direction of an impact from the target's centre to the ball, in [0, 360).
    static float ImpactAngle(Vec2 targetWorldPos, Vec2 bubbleWorldPos);

private:
    static Vec2 ApplyWallOverflow(int row, int column, int targetRow, const BubbleMatrix& matrix, int columns);
};

}  // namespace hp
