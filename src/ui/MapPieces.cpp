/*
 * Converts between levels, map pieces and scroll heights by arithmetic on the MapLayout tables.
 * Whole cycles are handled by division and the rest by a short loop over the pieces. NodePosition
 * combines the level and height lookups, and ScrollToCentre builds on it.
 */
#include "ui/MapPieces.h"

#include <algorithm>
#include <cmath>

#include "ui/MapLayout.h"

namespace hp {

namespace {
using L = MapLayout;

// C++ % keeps the sign, so 4 is added: -1 gives 3.
int mod4(int p) { return ((p % L::kPieces) + L::kPieces) % L::kPieces; }
// Rounds down also below zero: -1 gives -1, -5 gives -2.
int floorDiv4(int p) { return p >= 0 ? p / L::kPieces : -((-p + L::kPieces - 1) / L::kPieces); }
}  // namespace

int MapPieces::NodeCount(int piece) { return L::numNodeInEachPieceMap[size_t(mod4(piece))]; }

float MapPieces::PieceHeight(int piece) { return L::heightBGArray[size_t(mod4(piece))]; }

int MapPieces::FirstLevel(int piece) {
    piece = std::max(piece, 0);
    // Piece 5 starts at 1 + 50 + 13 = 64.
    int level = 1 + floorDiv4(piece) * L::levelsPerCycle;
    for (int i = 0; i < mod4(piece); ++i) level += L::numNodeInEachPieceMap[size_t(i)];
    return level;
}

int MapPieces::PieceOfLevel(int level) {
    const int index = std::max(level, 1) - 1;  // 0-based
    // Divides before multiplying: level 64 has index 63, so piece 4 and rest 13, which the loop
    // turns into piece 5.
    int piece = index / L::levelsPerCycle * L::kPieces;
    int rest = index % L::levelsPerCycle;
    for (int i = 0; i < L::kPieces; ++i) {
        if (rest < L::numNodeInEachPieceMap[size_t(i)]) return piece + i;
        rest -= L::numNodeInEachPieceMap[size_t(i)];
    }
    return piece + L::kPieces - 1;  // not reached: the counts sum to levelsPerCycle
}

double MapPieces::PieceBottom(int piece) {
    piece = std::max(piece, 0);
    return double(floorDiv4(piece)) * L::cycleHeight + L::cycleStart(mod4(piece));
}

int MapPieces::PieceAt(double a) {
    if (!(a > L::heightBGArray[0])) return 0;  // also NaN
    // Start one cycle below the edge and count the pieces whose top is still below it.
    int piece = std::max(0, int(std::floor(a / L::cycleHeight)) - 1) * L::kPieces;
    double limit = PieceBottom(piece) + PieceHeight(piece);
    // A height exactly on an edge belongs to the lower piece: 7560 gives 3, 7561 gives 4.
    while (a > limit) {
        ++piece;
        limit += PieceHeight(piece);
    }
    return piece;
}

Vec2 MapPieces::NodePosition(int level) {
    level = std::max(level, 1);
    const int piece = PieceOfLevel(level);
    const Vec2 local = L::nodePlace(mod4(piece), level - FirstLevel(piece));
    return {local.x, float(PieceBottom(piece) + local.y)};
}

double MapPieces::ScrollToCentre(int level, float viewHeight, double maxScroll) {
    const double y = double(NodePosition(level).y) - double(viewHeight) * 0.5;
    // The inner max keeps the upper bound from falling below 0, since std::clamp needs ordered
    // bounds.
    return std::clamp(y, 0.0, std::max(0.0, maxScroll));
}

}  // namespace hp
