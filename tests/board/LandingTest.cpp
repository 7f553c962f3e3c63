// The landing cell of a ball that touched a bubble of the field.
#include <gtest/gtest.h>

#include <cmath>

#include "TestBubble.h"
#include "board/BubbleMatrixControllerHelper.h"
#include "platform/Log.h"

namespace hp::test {
namespace {

using Helper = BubbleMatrixControllerHelper;

class LandingTest : public ::testing::Test {
protected:
    LandingTest() {
        g.Rows = 12;
        g.RowsOnScreen = 9;
        g.Columns = 11;
        g.CellSize = 64;
        g.AnchorPoint = 540;
    }

    // Where a ball lands that touched the bubble in `target` coming from
    // `degrees` (0 straight up, counter-clockwise), with the field positions
    // taken as world positions.
    Vec2 Land(Vec2 target, float degrees) {
        const Vec2 t = Helper::PositionForCell(target, g);
        const float a = degrees * kDeg2Rad;
        const Vec2 ball{t.x - std::sin(a) * g.CellSize, t.y + std::cos(a) * g.CellSize};
        return Helper::CellForCollision2(ball, t, target, field.matrix, g);
    }

    BubbleMatrixGeometry g;
    Field field{11};
};

TEST_F(LandingTest, TheSectorOfTheImpactChoosesTheNeighbour) {
    field.Red(0, 5);
    field.Red(1, 4);
    // From an even row (0) and an odd row (1): each 60° sector gives its neighbour.
    const struct {
        Vec2 target;
        float degrees;
        Vec2 expected;
    } cases[] = {
        {Cell(1, 4), 30, Cell(0, 4)},   {Cell(1, 4), 90, Cell(1, 3)},   {Cell(1, 4), 150, Cell(2, 4)},
        {Cell(1, 4), 210, Cell(2, 5)},  {Cell(1, 4), 270, Cell(1, 5)},  {Cell(0, 5), 210, Cell(1, 5)},
        {Cell(0, 5), 270, Cell(0, 6)},  {Cell(0, 5), 90, Cell(0, 4)},
        // Up-right of (1, 4) is (0, 5), taken: of the free directions 0, 60, 120,
        // 180 and 240 the signed differences from 330 are +30, +90, +150, -150
        // and -90, so the joker rule takes 180 (down-right).
        {Cell(1, 4), -30, Cell(2, 5)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Land(c.target, c.degrees), c.expected) << c.target.x << "," << c.target.y << " @" << c.degrees;
    }
}

TEST_F(LandingTest, JokerTakesTheSmallestSignedDifferenceNotTheSmallestDistance) {
    // Target (4, 5) on an even row; impact at 30° aims at its up-left cell (3, 4).
    field.Red(4, 5);
    field.Red(3, 4);   // the candidate, taken
    field.Red(3, 5);   // up-right
    field.Red(5, 4);   // down-left
    field.Red(5, 5);   // down-right
    // Free: left (90°, +60 from the impact) and right (270°, -120): right wins.
    EXPECT_EQ(Land(Cell(4, 5), 30), Cell(4, 6));
    EXPECT_NE(Log::recent(5).find("joker"), std::string::npos);
}

TEST_F(LandingTest, JokerWithNoFreeNeighbourKeepsTheTargetCell) {
    field.Red(4, 5);
    for (int i = 0; i < 6; ++i) {
        const Vec2 n = Helper::GetAdjacenceLocation(i, Cell(4, 5));
        field.Red(static_cast<int>(n.x), static_cast<int>(n.y));
    }
    EXPECT_EQ(Land(Cell(4, 5), 100), Cell(4, 5));
    // The board then looks for the nearest free cell instead of hanging over a bubble.
    const Vec2 free = field.matrix.NearestFreeCell(Cell(4, 5));
    EXPECT_FALSE(field.matrix.HasBubble(static_cast<int>(free.x), static_cast<int>(free.y)));
    EXPECT_EQ(free, Cell(2, 4));  // the second ring, in direction order: beyond the up-left neighbour
}

TEST_F(LandingTest, RightWallOverflowWalksDownToAFreeLastCell) {
    // Rightmost cell of the odd row 1 touched from its right side: (1, 10) is beyond the row.
    field.Red(1, 9);
    field.Red(2, 10);  // its below-right cell, the last cell of row 2, is taken
    EXPECT_EQ(Land(Cell(1, 9), 270), Cell(3, 9));
    // With row 2's last cell free, the ball lands there.
    Field other{11};
    other.Red(1, 9);
    EXPECT_EQ(Helper::CellForCollision2(Vec2{1000, Helper::PositionForCell(Cell(1, 9), g).y + 1},
                                        Helper::PositionForCell(Cell(1, 9), g), Cell(1, 9), other.matrix, g),
              Cell(2, 10));
}

TEST_F(LandingTest, LeftWallOverflowLandsBelowTheTarget) {
    field.Red(0, 0);
    field.Red(2, 0);
    EXPECT_EQ(Land(Cell(0, 0), 90), Cell(1, 0));  // sector 1 on column 0
    EXPECT_EQ(Land(Cell(2, 0), 100), Cell(3, 0));
}

TEST_F(LandingTest, ALevelContactLandsOnItsOwnSide) {
    field.Red(4, 5);
    const Vec2 t = Helper::PositionForCell(Cell(4, 5), g);
    EXPECT_EQ(Helper::CellForCollision2({t.x + 60, t.y}, t, Cell(4, 5), field.matrix, g), Cell(4, 6));
    EXPECT_EQ(Helper::CellForCollision2({t.x - 60, t.y}, t, Cell(4, 5), field.matrix, g), Cell(4, 4));
    // An impact a hair right of straight up stays in sector 5, never a seventh sector.
    EXPECT_EQ(Helper::CellForCollision2({t.x + 1e-6f, t.y + 60}, t, Cell(4, 5), field.matrix, g), Cell(3, 5));
}

TEST_F(LandingTest, TakingTheTargetsPlaceKeepsAValidCell) {
    field.Red(3, 7);
    EXPECT_EQ(Helper::CellForCollision(Cell(3, 7), field.matrix, g), Cell(3, 7));
    EXPECT_EQ(Helper::CellForCollision(*field.bubbles.back(), field.matrix, g), Cell(3, 7));
}

TEST(SignedAngleTest, DifferencesLieInTheHalfOpenCircle) {
    const struct {
        float from, to, expected;
    } cases[] = {{30, 90, 60}, {30, 270, -120}, {0, 180, 180}, {180, 0, 180}, {350, 10, 20}, {10, 350, -20}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Helper::SignedAngleDifference(c.from, c.to), c.expected);
}

}  // namespace
}  // namespace hp::test
