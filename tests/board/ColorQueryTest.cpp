// The nearest-colour queries and the free cells next to colour bubbles.
#include <gtest/gtest.h>

#include "TestBubble.h"
#include "board/BubbleMatrixControllerHelper.h"

namespace hp::test {
namespace {

// Board host whose level, border and geometry a test can change between queries. HasColorBubble is
// worked out from the field's bubbles at the moment of the call, so `field` must be set before the
// matrix asks. RandomColor gives a fixed colour and counts its calls, which shows whether a query
// fell back to a draw.
class BoardHost : public IBubbleMatrixHost {
public:
    BoardHost() {
        geometry.Columns = 11;
        geometry.Rows = 12;
        geometry.RowsOnScreen = 9;
        geometry.CellSize = 64;
        geometry.AnchorPoint = 540;
    }
    const BubbleMatrixGeometry& Geometry() const override { return geometry; }
    void MoveUp() override {}
    bool HasColorBubble() const override {
        for (const auto& b : field->bubbles) {
            const BubbleType t = b->type;
            if (t == BubbleType::Color || t == BubbleType::ColorIce || t == BubbleType::MagicBrick) return true;
        }
        return false;
    }
    int CurrentLevel() const override { return level; }
    float WorldTopBorderY() const override { return topBorder; }
    BubbleColor RandomColor() override {
        ++randomDraws;
        return BubbleColor::Cyan;
    }

    BubbleMatrixGeometry geometry;
    const Field* field = nullptr;
    int level = 1;
    // So high that no bubble is out of view until a test lowers it.
    float topBorder = 1e9f;
    int randomDraws = 0;
};

class ColorQueryTest : public ::testing::Test {
protected:
    // `host` is declared before `field`, so it is complete when the field takes its address, and
    // it outlives the field.
    ColorQueryTest() { host.field = &field; }
    BoardHost host;
    Field field{11, &host};
};

// Both queries return Red, so only nearestColorRow tells them apart: 0 after the call that
// excludes Red, 4 after the call without an argument.
TEST_F(ColorQueryTest, AllRedGivesRedWhateverIsExcluded) {
    field.Red(0, 0);
    field.Red(2, 4);
    field.Red(4, 7);
    EXPECT_EQ(field.matrix.GetNearestColorSingle(BubbleColor::Red), BubbleColor::Red);
    EXPECT_EQ(field.matrix.nearestColorRow, 0);  // the last red one seen
    EXPECT_EQ(field.matrix.GetNearestColorSingle(), BubbleColor::Red);
    EXPECT_EQ(field.matrix.nearestColorRow, 4);  // the lowest one
}

// The green pair is made of a Color and a ColorIce bubble, so a cluster goes by colour across
// these two types. The single query sees only the lowest bubble, blue in row 5, while the cluster
// query passes it over for the pair in row 3.
TEST_F(ColorQueryTest, APairTwoRowsUpBeatsTheLoneNearestBubble) {
    field.Put(0, 0, BubbleType::Iron, BubbleColor::None);
    field.Put(3, 3, BubbleType::Color, BubbleColor::Green);
    field.Put(3, 4, BubbleType::ColorIce, BubbleColor::Green);
    field.Put(5, 8, BubbleType::Color, BubbleColor::Blue);
    EXPECT_EQ(field.matrix.GetNearestColorSingle(), BubbleColor::Blue);
    EXPECT_EQ(field.matrix.GetNearestColorCluster(), BubbleColor::Green);
    // The order of calls matters: the next query avoids the colour remembered here.
    EXPECT_EQ(field.matrix.nearestColor, BubbleColor::Green);
    // Another group colour than the last one: no other pair, so the nearest single one.
    EXPECT_EQ(field.matrix.GetAnotherNearestColorCluster(), BubbleColor::Blue);
}

TEST_F(ColorQueryTest, TheSearchWindowDependsOnTheLevel) {
    field.Put(0, 0, BubbleType::Iron, BubbleColor::None);
    field.Put(2, 3, BubbleType::Color, BubbleColor::Green);
    field.Put(2, 4, BubbleType::Color, BubbleColor::Green);
    field.Put(8, 8, BubbleType::Color, BubbleColor::Blue);  // six rows below the pair
    // At level 250, 7 rows counted up from row 8 reach row 2 and find the green pair, while 6 rows
    // end at row 3 and leave the single blue bubble. At levels 150 and 200 the pair stays out of
    // reach even with 9 or 12 rows on screen.
    const struct {
        int level, rowsOnScreen;
        BubbleColor expected;
    } cases[] = {{150, 9, BubbleColor::Blue},  {200, 12, BubbleColor::Blue}, {250, 7, BubbleColor::Green},
                 {250, 6, BubbleColor::Blue},  {250, 30, BubbleColor::Green}};
    for (const auto& c : cases) {
        // The host is changed in place under the same matrix, so the cases hold only if level and
        // geometry are read anew for each query.
        host.level = c.level;
        host.geometry.RowsOnScreen = c.rowsOnScreen;
        EXPECT_EQ(field.matrix.GetNearestColorCluster(), c.expected) << "level " << c.level;
    }
}

TEST_F(ColorQueryTest, BubblesAboveTheTopBorderAreOutOfView) {
    // The heights are set by hand against the row order: row 3 gets 200 and rows 0 and 1 get 100.
    // A border at 150 therefore hides the lowest row, and purple in row 1 becomes the nearest.
    field.Put(0, 0, BubbleType::Color, BubbleColor::Yellow)->world.y = 100;
    field.Put(1, 0, BubbleType::Color, BubbleColor::Purple)->world.y = 100;
    field.Put(1, 1, BubbleType::Color, BubbleColor::Purple)->world.y = 100;
    field.Put(3, 3, BubbleType::Color, BubbleColor::Orange)->world.y = 200;
    host.topBorder = 150;
    EXPECT_EQ(field.matrix.GetNearestColorSingle(), BubbleColor::Purple);
    EXPECT_EQ(field.matrix.nearestColorRow, 1);
    host.topBorder = 50;  // nothing in view: the excluded colour, row memory unchanged
    EXPECT_EQ(field.matrix.GetNearestColorSingle(BubbleColor::Red), BubbleColor::Red);
    EXPECT_EQ(field.matrix.nearestColorRow, 1);
}

TEST_F(ColorQueryTest, NoColourBubbleGivesARandomColour) {
    // Neither Iron nor Rainbow is among the types HasColorBubble accepts, so the query must end in
    // a draw. The count of 1 shows that it went through the host, and just once.
    field.Put(0, 0, BubbleType::Iron, BubbleColor::None);
    field.Put(1, 0, BubbleType::Rainbow, BubbleColor::None);
    EXPECT_EQ(field.matrix.GetNearestColorCluster(), BubbleColor::Cyan);
    EXPECT_EQ(host.randomDraws, 1);
    // Without a board host the matrix draws from its own generator.
    Field alone{11};
    alone.Put(0, 0, BubbleType::Brick, BubbleColor::None);
    const BubbleColor c = alone.matrix.GetNearestColorCluster();
    // The matrix's own draw is not fixed by the test, so only its range is checked.
    EXPECT_GE(static_cast<int>(c), 1);
    EXPECT_LE(static_cast<int>(c), 7);
}

TEST_F(ColorQueryTest, FreeCellsNextToColourBubblesAreListedOncePerBubble) {
    field.Put(0, 4, BubbleType::Color, BubbleColor::Red);
    field.Put(0, 6, BubbleType::Color, BubbleColor::Blue);
    field.Put(0, 5, BubbleType::Target, BubbleColor::None);  // a target's cell counts as free
    field.Put(1, 5, BubbleType::Iron, BubbleColor::None);
    field.Put(1, 4, BubbleType::MagicBrick, BubbleColor::Red);  // no source of free cells
    field.Put(1, 6, BubbleType::Color, BubbleColor::Green)->world.y = 500;  // above the border
    const auto cells = field.matrix.getAllPosNullAndConnectWithBubble(400);
    // (0, 4): left (0, 3), down-left (1, 3) and right (0, 5), a target; its
    // down-right (1, 4) is taken. (0, 6): left (0, 5) and right (0, 7); (1, 5)
    // and (1, 6) are taken. The cell (0, 5) is listed for both colours.
    std::vector<std::tuple<int, int, BubbleColor, int, int>> got;
    // Compared as an ordered list, so a lost duplicate or a changed order fails too. Bubbles come
    // in column order, and the cells of each in direction order: left, down-left, right.
    for (const auto& c : cells) got.emplace_back(c.row, c.col, c.color, c.rowBubbleConnect, c.colBubbleConnect);
    const std::vector<std::tuple<int, int, BubbleColor, int, int>> expected = {
        {0, 3, BubbleColor::Red, 0, 4}, {1, 3, BubbleColor::Red, 0, 4}, {0, 5, BubbleColor::Red, 0, 4},
        {0, 5, BubbleColor::Blue, 0, 6}, {0, 7, BubbleColor::Blue, 0, 6}};
    EXPECT_EQ(got, expected);
    for (const auto& c : cells) {
        // The position must follow from row and column alone, whichever bubble the cell was found
        // from.
        EXPECT_EQ(c.pos, BubbleMatrixControllerHelper::PositionForCell(c.row, c.col, host.geometry));
    }
}

// This query goes by distance and grid limits alone, while GetNullNeighborsSelective below also
// leaves out taken cells. The ring comes in direction order, down-right (1, 0) before right (0,
// 1), and a range of 0 gives nothing, not even the centre.
TEST_F(ColorQueryTest, NeighbourCellsWithinARangeIgnoreOccupancy) {
    field.Red(0, 0);
    field.Red(1, 0);
    const auto ring = field.matrix.GetAllNullNeighborsSelective(Cell(0, 0), 1);
    // Up and left of (0, 0) are outside rows 0..199 / columns 0..10; (1, 0) is taken but listed.
    ASSERT_EQ(ring.size(), 2u);
    EXPECT_EQ(std::make_pair(ring[0].row, ring[0].col), std::make_pair(1, 0));
    EXPECT_EQ(std::make_pair(ring[1].row, ring[1].col), std::make_pair(0, 1));
    for (const auto& c : ring) EXPECT_EQ(c.color, BubbleColor::Red);
    EXPECT_EQ(ring[0].rowBubbleConnect, 0);
    EXPECT_TRUE(field.matrix.GetAllNullNeighborsSelective(Cell(0, 0), 0).empty());
    // Free neighbours of one cell report where they were found from.
    const auto free = field.matrix.GetNullNeighborsSelective(Cell(1, 0), BubbleColor::Green);
    // Without this the loop below would pass on an empty result.
    ASSERT_FALSE(free.empty());
    for (const auto& c : free) {
        EXPECT_EQ(c.rowBubbleConnect, 1);
        EXPECT_EQ(c.colBubbleConnect, 0);
        EXPECT_EQ(c.color, BubbleColor::Green);
        EXPECT_FALSE(c.row == 0 && c.col == 0);  // (0, 0) holds a colour bubble
    }
}

}  // namespace
}  // namespace hp::test
