// Cell centres, point-to-cell, neighbour offsets and the small helpers of the grid.
#include <gtest/gtest.h>

#include <cmath>

#include "TestBubble.h"
#include "board/BubbleMatrixControllerHelper.h"
#include "board/Utility.h"
#include "board/VellMath.h"

namespace hp::test {
namespace {

using Helper = BubbleMatrixControllerHelper;

// Only the counts vary between tests. The non-zero CellOffsetY keeps the row pitch apart from the
// cell size, so mixing up the two measures shows in the results.
BubbleMatrixGeometry MakeGeometry(int columns, int rows = 20, int rowsOnScreen = 9) {
    BubbleMatrixGeometry g;
    g.Rows = rows;
    g.RowsOnScreen = rowsOnScreen;
    g.Columns = columns;
    g.CellSize = 64.0f;
    g.CellOffsetY = 7.0f;
    g.AnchorPoint = 540.0f;
    return g;
}

// Even rows hold 11 cells, centred from -5 to 5 cell sizes; odd rows hold 10, shifted by half a
// cell, from -4.5 to 4.5. Both are symmetric about x = 0.
TEST(GeometryTest, CellCentresOfElevenColumns) {
    const BubbleMatrixGeometry g = MakeGeometry(11);
    EXPECT_FLOAT_EQ(Helper::PositionForCell(Cell(0, 0), g).x, -5 * g.CellSize);
    EXPECT_FLOAT_EQ(Helper::PositionForCell(Cell(1, 0), g).x, -4.5f * g.CellSize);
    EXPECT_FLOAT_EQ(Helper::PositionForCell(Cell(0, 10), g).x, 5 * g.CellSize);
    EXPECT_FLOAT_EQ(Helper::PositionForCell(Cell(1, 9), g).x, 4.5f * g.CellSize);
    // The last authored row lies half a pitch above the lower edge of the visible rows.
    const float h = g.RowPitch();
    EXPECT_FLOAT_EQ(Helper::PositionForCell(Cell(g.Rows - 1, 0), g).y, g.SpawnStartY() + 0.5f * h);
    // Row numbers grow downwards while y grows upwards, so the centre of row 1 is one pitch below
    // that of row 0.
    EXPECT_FLOAT_EQ(Helper::PositionForCell(Cell(0, 0), g).y - Helper::PositionForCell(Cell(1, 0), g).y, h);
}

// The leftmost centre stays at -5 cells, as with 11 columns, which fits a half count cut to a
// whole number (11 / 2 and 10 / 2 both give 5). Even rows then run from -5 to 4, and odd rows,
// with 9 cells, from -4.5 to 3.5.
TEST(GeometryTest, TenColumnsAreNotCentred) {
    const BubbleMatrixGeometry g = MakeGeometry(10);
    EXPECT_FLOAT_EQ(Helper::PositionForCell(Cell(0, 0), g).x, -5 * g.CellSize);
    EXPECT_FLOAT_EQ(Helper::PositionForCell(Cell(0, 9), g).x, 4 * g.CellSize);
    EXPECT_FLOAT_EQ(Helper::PositionForCell(Cell(1, 8), g).x, 3.5f * g.CellSize);
}

// In C++ -1 % 2 is -1, so a parity test written as `row % 2 == 1` would take row -1 for an even
// one. These checks catch that in both the positions and the neighbour offsets.
TEST(GeometryTest, NegativeRowsAlternateLikeTheOthers) {
    const BubbleMatrixGeometry g = MakeGeometry(11);
    // Row -1 is odd: shifted half a cell, one pitch above row 0.
    EXPECT_FLOAT_EQ(Helper::PositionForCell(Cell(-1, 0), g).x, -4.5f * g.CellSize);
    EXPECT_FLOAT_EQ(Helper::PositionForCell(Cell(-2, 0), g).x, -5 * g.CellSize);
    EXPECT_EQ(Helper::GetAdjacenceLocation(0, Cell(-1, 3)), Cell(-2, 3));  // up-left from an odd row
    EXPECT_EQ(Helper::GetAdjacenceLocation(5, Cell(-1, 3)), Cell(-2, 4));  // up-right from an odd row
    EXPECT_EQ(Helper::GetAdjacenceLocation(0, Cell(-2, 3)), Cell(-3, 2));  // up-left from an even row
}

class RoundTripTest : public ::testing::TestWithParam<int> {};

// Checks that CellForPosition undoes PositionForCell. Rows run up to the storage limit whatever
// `rows` says, so with `rows` at 1 nearly all the cells lie beyond the authored rows and must
// still come back.
TEST_P(RoundTripTest, EveryCellOfTheGridComesBack) {
    const int columns = GetParam();
    for (int rows : {1, 9, 20, 200}) {
        // Layout units and world units (a screen about one unit wide), whose
        // measures are not exact in binary.
        BubbleMatrixGeometry world = MakeGeometry(columns, rows, 11);
        world.CellSize = 0.0913f;
        world.CellOffsetY = 0.0107f;
        world.AnchorPoint = 0.4375f;
        for (const BubbleMatrixGeometry& g : {MakeGeometry(columns, rows, 9), world}) {
        for (int r = 0; r < BubbleMatrix::kRowLimit; ++r) {
            for (int c = 0; c < Helper::RowWidth(r, columns); ++c) {
                const Vec2 centre = Helper::PositionForCell(Cell(r, c), g);
                // ASSERT stops at the first bad cell; a broken formula would otherwise report
                // thousands.
                ASSERT_EQ(Helper::CellForPosition(centre, g), Cell(r, c)) << "rows " << rows;
                // Anywhere a little inside the cell's own area gives the cell too.
                const Vec2 nudged{centre.x + 0.3f * g.CellSize, centre.y - 0.4f * g.RowPitch()};
                ASSERT_EQ(Helper::CellForPosition(nudged, g), Cell(r, c)) << "rows " << rows;
            }
        }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Columns, RoundTripTest, ::testing::Values(10, 11));

TEST(GeometryTest, PointsBetweenRowsAndBeyondTheEnds) {
    const BubbleMatrixGeometry g = MakeGeometry(11);
    const Vec2 row3 = Helper::PositionForCell(Cell(3, 4), g);
    // A little above a row centre belongs to the row above.
    EXPECT_EQ(Helper::CellForPosition({row3.x, row3.y + 0.1f * g.RowPitch()}, g).x, 2.0f);
    // Left of the leftmost cell: column 0; far right of an odd row: column C - 2.
    EXPECT_EQ(Helper::CellForPosition({-20 * g.CellSize, row3.y}, g), Cell(3, 0));
    EXPECT_EQ(Helper::CellForPosition({+20 * g.CellSize, row3.y}, g), Cell(3, 9));
    EXPECT_EQ(Helper::CellForPosition({+20 * g.CellSize, Helper::PositionForCell(Cell(2, 0), g).y}, g), Cell(2, 10));
    // Above the top row: raised to row 0. Far below: a large row, not limited.
    EXPECT_EQ(Helper::CellForPosition({0, 1e5f}, g).x, 0.0f);
    // Such a row is far beyond the 200 that the matrix stores, so a result is not by itself a cell
    // that exists.
    EXPECT_GT(Helper::CellForPosition({0, -1e5f}, g).x, 1000.0f);
}

// The cell (-1000, -1000) stands for "none". It lies outside the storage, so looking it up in the
// matrix finds no bubble, and removing it returns false.
TEST(GeometryTest, UnusablePointsAndMeasuresGiveNoCell) {
    BubbleMatrixGeometry g = MakeGeometry(11);
    EXPECT_EQ(Helper::CellForPosition({NAN, 0}, g), Cell(-1000, -1000));
    EXPECT_EQ(Helper::CellForPosition({0, INFINITY}, g), Cell(-1000, -1000));
    g.CellOffsetY = g.CellSize;  // no row pitch
    EXPECT_EQ(Helper::CellForPosition({0, 0}, g), Cell(-1000, -1000));
}

// Directions run counter-clockwise from up-left: left, down-left, down-right, right, up-right. Odd
// rows sit half a cell to the right, so their diagonal neighbours have a column one higher than
// those of an even row: up-left of (4, 5) is (3, 4), but up-left of (5, 5) is (4, 5). The index is
// range-checked, while the resulting cell may lie off the grid.
TEST(GeometryTest, AdjacenceOffsetsByParity) {
    const Vec2 even = Cell(4, 5), odd = Cell(5, 5);
    const Vec2 evenExpected[6] = {Cell(3, 4), Cell(4, 4), Cell(5, 4), Cell(5, 5), Cell(4, 6), Cell(3, 5)};
    const Vec2 oddExpected[6] = {Cell(4, 5), Cell(5, 4), Cell(6, 5), Cell(6, 6), Cell(5, 6), Cell(4, 6)};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Helper::GetAdjacenceLocation(i, even), evenExpected[i]) << i;
        EXPECT_EQ(Helper::GetAdjacenceLocation(i, odd), oddExpected[i]) << i;
    }
    EXPECT_THROW(Helper::GetAdjacenceLocation(6, even), std::out_of_range);
    EXPECT_THROW(Helper::GetAdjacenceLocation(-1, even), std::out_of_range);
}

// Angles are in degrees from straight up, positive towards the left: (-1, sqrt 3) gives 30 and (1,
// 1) gives -45.
TEST(GeometryTest, DirectionAngles) {
    struct Case {
        Vec2 to;
        float degrees;
    } cases[] = {
        {{0, 1}, 0},       {{-1, 1}, 45},      {{1, 1}, -45},     {{-1, 0}, 270},
        {{1, 0}, -270},    {{0, -1}, 180},     {{1, -1}, -135},   {{-1, -1}, 135},
        {{-1, std::sqrt(3.0f)}, 30},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Utility::GetAngleBetweenPos({0, 0}, c.to), c.degrees, 1e-3) << c.to.x << "," << c.to.y;
        // The same directions from another origin: only the difference of the points may count.
        EXPECT_NEAR(Utility::GetAngleBetweenPos({10, 20}, Vec2{10, 20} + c.to), c.degrees, 1e-3);
    }
    EXPECT_EQ(Utility::GetAngleBetweenPos({3, 3}, {3, 3}), 0.0f);  // no direction: not NaN
    // The y difference here is -0.0, which must count as level and give the same result as (1, 0).
    EXPECT_EQ(Utility::GetAngleBetweenPos({1, 0.0f}, {2, -0.0f}), -270.0f);
}

TEST(GeometryTest, TruncateToIntervalTestsTheUpperBoundFirst) {
    // The last two cases have min above max. For 3 with min 5 and max 2, the upper test comes
    // first and gives 2; testing the lower bound first would give 5.
    struct Case {
        int number, min, max, expected;
    } cases[] = {{5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {0, 0, 0, 0}, {3, 5, 2, 2}, {7, 5, 2, 2}};
    for (const Case& c : cases) EXPECT_EQ(VellMath::TruncateToInterval(c.number, c.min, c.max), c.expected);
}

TEST(GeometryTest, NullConnectBallsSortLowestFirst) {
    const BubbleMatrixGeometry g = MakeGeometry(11);
    std::vector<NullConnectBall> cells = {{2, 3, BubbleColor::Red, g}, {7, 0, BubbleColor::Blue, g},
                                          {4, 1, BubbleColor::Green, g}};
    // The sort puts the largest row number first, which is the lowest on screen. CompareTo must
    // agree with it: row 7 against row 2 gives -1, meaning "comes before".
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(cells[0].row, 7);
    EXPECT_EQ(cells[1].row, 4);
    EXPECT_EQ(cells[2].row, 2);
    EXPECT_EQ(cells[0].CompareTo(cells[2]), -1);
    EXPECT_EQ(cells[2].CompareTo(cells[0]), 1);
    EXPECT_EQ(cells[1].CompareTo(cells[1]), 0);
    EXPECT_EQ(cells[0].pos, Helper::PositionForCell(7, 0, g));
}

TEST(UtilityTest, RandomEnumStaysInItsIntervalAndAvoidsExceptions) {
    std::mt19937 rng(7);
    std::array<int, 8> seen{};
    for (int i = 0; i < 2000; ++i) {
        // Starts at 1 to leave out None; the upper bound of -1 lets the draw reach the last
        // colour, 7.
        const BubbleColor c = Utility::GetRandomEnum<BubbleColor>(rng, 1, -1, {BubbleColor::Green});
        ASSERT_NE(c, BubbleColor::None);
        ASSERT_NE(c, BubbleColor::Green);
        ++seen[static_cast<size_t>(c)];
    }
    // 2000 draws over six colours average about 333 each, so 200 leaves a wide margin for chance.
    // The 4 missing from the list is the excluded Green.
    for (int c : {1, 2, 3, 5, 6, 7}) EXPECT_GT(seen[static_cast<size_t>(c)], 200) << c;
    // The upper bound is exclusive: from 2 to 3 leaves one value.
    EXPECT_EQ(Utility::GetRandomEnum<GameBoost>(rng, 2, 3), GameBoost::Lightning);
    // An interval with nothing left to draw throws, whether its one value is excluded, as here, or
    // it is empty from the start, as with 2 to 2.
    EXPECT_THROW(Utility::GetRandomEnum<GameState>(rng, 0, 1, {GameState::Playing}), std::invalid_argument);
    EXPECT_THROW(Utility::GetRandomEnum<GameState>(rng, 2, 2), std::invalid_argument);
    EXPECT_THROW(Utility::GetRandomEnum<GameState>(rng, 0, 4), std::invalid_argument);
}

}  // namespace
}  // namespace hp::test
