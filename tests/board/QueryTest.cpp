// Neighbour ranges, colour groups and the bubbles cut off from the anchors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "TestBubble.h"

namespace hp::test {
namespace {

// Hexagonal distance on the grid of offset rows (odd rows shifted right).
int HexDistance(int r1, int c1, int r2, int c2) {
    auto cube = [](int r, int c) {
        const int x = c - (r - (r & 1)) / 2;
        return std::array<int, 3>{x, r, -x - r};
    };
    const auto a = cube(r1, c1), b = cube(r2, c2);
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

TEST(NeighborsTest, RangesHoldExactlyTheCellsWithinTheirDistance) {
    Field f{11};
    f.Fill(0, 30);
    for (Vec2 centre : {Cell(10, 5), Cell(11, 4), Cell(10, 0), Cell(11, 0), Cell(11, 9), Cell(0, 3), Cell(1, 10)}) {
        const int r = static_cast<int>(centre.x), c = static_cast<int>(centre.y);
        for (int range = 1; range <= 4; ++range) {
            std::set<std::pair<int, int>> expected;
            for (int rr = 0; rr <= 30; ++rr)
                for (int cc = 0; cc < f.RowWidth(rr); ++cc) {
                    const int d = HexDistance(r, c, rr, cc);
                    if (d >= 1 && d <= range) expected.insert({rr, cc});
                }
            std::set<std::pair<int, int>> got;
            for (Vec2 cell : CellsOf(f.matrix.GetNeighbors(centre, range))) {
                EXPECT_TRUE(got.insert({static_cast<int>(cell.x), static_cast<int>(cell.y)}).second)
                    << "listed twice";
            }
            EXPECT_EQ(got, expected) << "centre " << r << "," << c << " range " << range;
        }
    }
    EXPECT_TRUE(f.matrix.GetNeighbors(Cell(10, 5), 0).empty());
    EXPECT_TRUE(f.matrix.GetNeighbors(Cell(10, 5), -3).empty());
}

TEST(NeighborsTest, RangeTwoVisitsEighteenCellsInItsOrder) {
    Field f{11};
    f.Fill(0, 12);
    // Interior cell of an even row: same row, then the rows above nearest first, then below.
    const std::vector<Vec2> expected = {
        Cell(6, 3), Cell(6, 4), Cell(6, 6), Cell(6, 7),                 // same row
        Cell(5, 3), Cell(5, 4), Cell(5, 5), Cell(5, 6),                 // one above (odd)
        Cell(4, 4), Cell(4, 5), Cell(4, 6),                             // two above
        Cell(7, 3), Cell(7, 4), Cell(7, 5), Cell(7, 6),                 // one below
        Cell(8, 4), Cell(8, 5), Cell(8, 6)};                            // two below
    EXPECT_EQ(CellsOf(f.matrix.GetNeighbors(Cell(6, 5), 2)), expected);
    // Range one: the six neighbours in direction order.
    EXPECT_EQ(CellsOf(f.matrix.GetNeighbors(Cell(6, 5), 1)),
              (std::vector<Vec2>{Cell(5, 4), Cell(6, 4), Cell(7, 4), Cell(7, 5), Cell(6, 6), Cell(5, 5)}));
    // At the left edge the cells left of the grid give nothing.
    EXPECT_EQ(f.matrix.GetNeighbors(Cell(6, 0), 2).size(), 10u);
    EXPECT_EQ(f.matrix.GetAllNullNeighborsSelective(Cell(6, 0), 2).size(), 18u);  // no bounds test
}

TEST(NeighborsTest, SelectiveNeighboursSkipEmptyAndOutsideCells) {
    Field f{11};
    f.Red(0, 0);
    f.Red(1, 0);
    f.Red(0, 1);
    EXPECT_EQ(CellsOf(f.matrix.GetNeighborsSelective(Cell(0, 0))), (std::vector<Vec2>{Cell(1, 0), Cell(0, 1)}));
    EXPECT_TRUE(f.matrix.GetNeighborsSelective(Cell(-1000, -1000)).empty());
}

TEST(ColorClusterTest, RainbowJoinsAGroupButIronDoesNot) {
    for (BubbleType middle : {BubbleType::Rainbow, BubbleType::Iron}) {
        Field f{11};
        f.Red(0, 0);
        TestBubble* a = f.Red(2, 3);
        f.Red(2, 4);
        f.Put(2, 5, middle, BubbleColor::None);
        f.Red(2, 6);
        f.Put(2, 7, BubbleType::Color, BubbleColor::Blue);
        const auto group = f.matrix.GetColorCluster(a);
        if (middle == BubbleType::Rainbow) {
            EXPECT_EQ(CellsOf(group), (std::vector<Vec2>{Cell(2, 3), Cell(2, 4), Cell(2, 5), Cell(2, 6)}));
        } else {
            EXPECT_EQ(CellsOf(group), (std::vector<Vec2>{Cell(2, 3), Cell(2, 4)}));
        }
    }
}

TEST(ColorClusterTest, MembersComeDepthFirstAndTheStartComesFirstWhateverItsType) {
    Field f{11};
    f.Red(0, 0);
    f.Red(0, 5);
    f.Put(1, 4, BubbleType::ColorIce, BubbleColor::Red);
    f.Put(1, 5, BubbleType::MagicBrick, BubbleColor::Red);
    f.Put(0, 6, BubbleType::Bubble, BubbleColor::Red);  // a plain Bubble is no colour bubble
    f.Red(2, 4);
    // The landing ball is not in the grid yet; it has taken its cell.
    TestBubble ball(BubbleType::Hammer, BubbleColor::Red);
    ball.cell = Cell(1, 3);
    const auto group = f.matrix.GetColorCluster(&ball);
    // From (1, 3) the matching neighbours in direction order are (2, 4) (down-right)
    // and (1, 4) (right); (2, 4) reaches (1, 4) first, which goes on to (1, 5) and
    // from there to (0, 5).
    EXPECT_EQ(CellsOf(group), (std::vector<Vec2>{Cell(1, 3), Cell(2, 4), Cell(1, 4), Cell(1, 5), Cell(0, 5)}));
    EXPECT_EQ(group.front(), &ball);
    EXPECT_TRUE(f.matrix.GetColorCluster(nullptr).empty());
}

TEST(ColorClusterTest, AFullBoardIsOneGroupWithEveryBubbleOnce) {
    Field f{11};
    f.Fill(0, 199);
    const auto group = f.matrix.GetColorCluster(f.matrix.GetBubble(100, 5));
    EXPECT_EQ(group.size(), f.bubbles.size());
    EXPECT_EQ(ListExtension::Distinct(group).size(), group.size());
}

TEST(IsolatedTest, TwoSeparateGroupsFallInTheOrderFound) {
    Field f{11};
    // A chain (0, 5)-(1, 5)-(2, 5) hangs from the anchor row. Around the cell
    // (3, 5) hang a lower group (4, 5)-(5, 4) and a right group (3, 6)-(3, 7),
    // which reach the anchors only through (3, 5).
    f.Red(0, 5);
    f.Red(1, 5);
    f.Red(2, 5);
    f.Red(3, 5);
    f.Red(4, 5);
    f.Red(5, 4);
    f.Red(3, 6);
    f.Red(3, 7);
    f.Red(8, 0);  // cut off too, but not next to (3, 5): not examined
    EXPECT_TRUE(f.matrix.GetIsolatedBubbles(Cell(3, 5)).empty());
    f.matrix.Remove(Cell(3, 5));
    EXPECT_EQ(CellsOf(f.matrix.GetIsolatedBubbles(Cell(3, 5))),
              (std::vector<Vec2>{Cell(4, 5), Cell(5, 4), Cell(3, 6), Cell(3, 7)}));
}

TEST(IsolatedTest, AGroupThatStillReachesAnAnchorStays) {
    Field f{11};
    f.Red(0, 4);
    f.Red(0, 8);
    f.Red(1, 4);
    f.Red(2, 4);
    f.Red(2, 5);
    f.Red(2, 6);
    f.Red(2, 7);
    f.Red(1, 7);  // joined to (0, 8): the whole group hangs on
    f.matrix.Remove(Cell(1, 4));
    EXPECT_TRUE(f.matrix.GetIsolatedBubbles(Cell(1, 4)).empty());
    // Removing the other anchor cuts the whole group off.
    f.matrix.Remove(Cell(0, 8));
    EXPECT_EQ(f.matrix.GetIsolatedBubbles(Cell(0, 8)).size(), 5u);
}

TEST(IsolatedTest, NearestFreeCellSkipsTakenCells) {
    Field f{11};
    f.Red(0, 0);
    EXPECT_EQ(f.matrix.NearestFreeCell(Cell(3, 3)), Cell(3, 3));
    EXPECT_EQ(f.matrix.NearestFreeCell(Cell(0, 0)), Cell(1, 0));  // cells left of the grid are skipped
    Field full{2};
    full.Fill(0, 199);
    EXPECT_EQ(full.matrix.NearestFreeCell(Cell(5, 0)), Cell(-1000, -1000));
}

}  // namespace
}  // namespace hp::test
