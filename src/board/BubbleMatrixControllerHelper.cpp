#include "board/BubbleMatrixControllerHelper.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "board/BubbleMatrix.h"
#include "board/IMatrixBubble.h"
#include "board/Utility.h"
#include "board/VellMath.h"
#include "platform/Log.h"

namespace hp {

namespace {
constexpr float kNoCell = -1000.0f;
// Whole-number coordinates are kept well inside int so that conversions never overflow.
constexpr double kCoordLimit = 1.0e8;

int clampToInt(double v) {
    if (std::isnan(v)) return static_cast<int>(kNoCell);
    if (v > kCoordLimit) v = kCoordLimit;
    if (v < -kCoordLimit) v = -kCoordLimit;
    return static_cast<int>(v);
}
}  // namespace

int BubbleMatrixControllerHelper::ToCellCoord(float v) { return clampToInt(std::trunc(static_cast<double>(v))); }

Vec2 BubbleMatrixControllerHelper::PositionForCell(Vec2 cell, const BubbleMatrixGeometry& g) {
    return PositionForCell(ToCellCoord(cell.x), ToCellCoord(cell.y), g);
}

Vec2 BubbleMatrixControllerHelper::CellForPosition(Vec2 position, const BubbleMatrixGeometry& g) {
    const double h = static_cast<double>(g.CellSize) - g.CellOffsetY;
    const double cell = g.CellSize;
    if (!(h > 0.0) || !(cell > 0.0) || !std::isfinite(position.x) || !std::isfinite(position.y)) {
        return {kNoCell, kNoCell};
    }
    const int half = g.Columns / 2;
    // Rounding up puts a point between two row centres into the upper row; the
    // small tolerance keeps a point on a row centre (up to float noise) in that row.
    constexpr double kRowTolerance = 1e-4;
    const double spawnStartY = static_cast<double>(g.AnchorPoint) - h * g.RowsOnScreen;
    const double t = (static_cast<double>(position.y) - spawnStartY - 0.5 * h) / h;
    const int a = clampToInt(std::ceil(t - kRowTolerance));
    int row = clampToInt(static_cast<double>(g.Rows) - a - 1);
    if (row < 0) row = 0;

    double u;
    if (IsOddRow(row)) {
        u = (static_cast<double>(position.x) + 0.5 * cell) / cell + half - 1;
    } else {
        u = static_cast<double>(position.x) / cell + half;
    }
    const int column = clampToInt(std::floor(u + 0.5));
    const int last = RowWidth(row, g.Columns) - 1;
    return {static_cast<float>(row), static_cast<float>(VellMath::TruncateToInterval(column, 0, last))};
}

Vec2 BubbleMatrixControllerHelper::GetAdjacenceLocation(int index, Vec2 location) {
    if (index < 0 || index > 5) {
        throw std::out_of_range("GetAdjacenceLocation: direction " + std::to_string(index) + " is not 0 to 5");
    }
    const int row = ToCellCoord(location.x);
    const Offset o = PatternForRow(row)[static_cast<size_t>(index)];
    return {location.x + static_cast<float>(o.row), location.y + static_cast<float>(o.col)};
}

float BubbleMatrixControllerHelper::SignedAngleDifference(float from, float to) {
    double d = std::fmod(static_cast<double>(to) - from, 360.0);
    if (d < 0) d += 360.0;
    if (d > 180.0) d -= 360.0;
    return static_cast<float>(d);
}

float BubbleMatrixControllerHelper::ImpactAngle(Vec2 targetWorldPos, Vec2 bubbleWorldPos) {
    float angle = Utility::GetAngleBetweenPos(targetWorldPos, bubbleWorldPos);
    // A ball exactly level with the target came from the side it is on; the
    // ±270 of the plain direction angle would put it on the opposite side.
    if (bubbleWorldPos.y == targetWorldPos.y && bubbleWorldPos.x != targetWorldPos.x) {
        angle = bubbleWorldPos.x > targetWorldPos.x ? -90.0f : 90.0f;
    }
    if (angle < 0) angle += 360.0f;
    if (std::isnan(angle)) angle = 0.0f;
    if (angle >= 360.0f) angle = std::nextafter(360.0f, 0.0f);  // a hair right of up rounds to 360: still sector 5
    return angle;
}

Vec2 BubbleMatrixControllerHelper::ApplyWallOverflow(int row, int column, int targetRow, const BubbleMatrix& matrix,
                                                     int columns) {
    Vec2 result{static_cast<float>(row), static_cast<float>(column)};
    if (column > RowWidth(row, columns) - 1) {
        // Beyond the right end of its row: the last cell of the first lower row
        // (from one below the target) whose last cell is free. Every cell from the
        // matrix's row limit on is free, so the walk ends there at the latest.
        const int stop = std::max(targetRow + 1, matrix.RowLimit());
        int r = targetRow + 1;
        for (; r < stop; ++r) {
            if (!matrix.HasBubble(r, RowWidth(r, columns) - 1)) break;
        }
        result = {static_cast<float>(r), static_cast<float>(RowWidth(r, columns) - 1)};
    }
    if (result.y < 0) result = {static_cast<float>(targetRow + 1), 0.0f};
    return result;
}

Vec2 BubbleMatrixControllerHelper::CellForCollision(Vec2 targetCell, const BubbleMatrix& matrix,
                                                    const BubbleMatrixGeometry& g) {
    const int r = ToCellCoord(targetCell.x);
    const int c = ToCellCoord(targetCell.y);
    return ApplyWallOverflow(r, c, r, matrix, g.Columns);
}

Vec2 BubbleMatrixControllerHelper::CellForCollision(const IMatrixBubble& target, const BubbleMatrix& matrix,
                                                    const BubbleMatrixGeometry& g) {
    return CellForCollision(target.GetMatrixPosition(), matrix, g);
}

Vec2 BubbleMatrixControllerHelper::CellForCollision2(Vec2 bubbleWorldPos, Vec2 targetWorldPos, Vec2 targetCell,
                                                     const BubbleMatrix& matrix, const BubbleMatrixGeometry& g) {
    const int r = ToCellCoord(targetCell.x);
    const int c = ToCellCoord(targetCell.y);
    const float angle = ImpactAngle(targetWorldPos, bubbleWorldPos);
    const int sector = std::min(5, static_cast<int>(angle / 60.0f));
    const auto& pattern = PatternForRow(r);

    int row = r + pattern[static_cast<size_t>(sector)].row;
    int column = c + pattern[static_cast<size_t>(sector)].col;
    if (matrix.HasBubble(row, column)) {
        Log::info("joker");
        // The free neighbour whose direction lies furthest clockwise of the
        // impact (smallest signed difference); the target's own cell if none.
        row = r;
        column = c;
        float best = 1000.0f;
        for (int i = 0; i < 6; ++i) {
            if (i == sector) continue;
            const int nr = r + pattern[static_cast<size_t>(i)].row;
            const int nc = c + pattern[static_cast<size_t>(i)].col;
            if (matrix.HasBubble(nr, nc)) continue;
            const MyPoint p{{static_cast<float>(nr), static_cast<float>(nc)}, 60.0f * static_cast<float>(i)};
            const float d = SignedAngleDifference(angle, p.angle);
            if (d < best) {
                best = d;
                row = nr;
                column = nc;
            }
        }
    }
    return ApplyWallOverflow(row, column, r, matrix, g.Columns);
}

Vec2 BubbleMatrixControllerHelper::CellForCollision2(const IMatrixBubble& bubble, const IMatrixBubble& target,
                                                     const BubbleMatrix& matrix, const BubbleMatrixGeometry& g) {
    return CellForCollision2(bubble.GetWorldPosition(), target.GetWorldPosition(), target.GetMatrixPosition(), matrix,
                             g);
}

}  // namespace hp
