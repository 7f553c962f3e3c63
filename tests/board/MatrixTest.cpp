// Keys, insertion, removal and the anchor / farthest-row bookkeeping of the matrix.
#include <gtest/gtest.h>

#include "TestBubble.h"

namespace hp::test {
namespace {

// Host with fixed answers whose one purpose is to count MoveUp calls. Its border is so high that
// no bubble is out of view.
class CountingHost : public IBubbleMatrixHost {
public:
    CountingHost() {
        geometry.Columns = 11;
        geometry.RowsOnScreen = 9;
        geometry.CellSize = 64;
    }
    const BubbleMatrixGeometry& Geometry() const override { return geometry; }
    void MoveUp() override { ++moveUps; }
    bool HasColorBubble() const override { return true; }
    int CurrentLevel() const override { return 1; }
    float WorldTopBorderY() const override { return 1e9f; }
    BubbleColor RandomColor() override { return BubbleColor::Red; }

    BubbleMatrixGeometry geometry;
    int moveUps = 0;
};

// A key exists only for a cell that has been filled and also lies inside the grid as it stands
// now: from the anchor row down, and within the width of its row. GetPositionKey merely formats
// its two numbers and applies no such rule.
TEST(MatrixKeysTest, KeyTextsAndTheInsideRule) {
    Field f{11};
    EXPECT_EQ(BubbleMatrix::GetPositionKey(3, 5), "3-5");
    EXPECT_EQ(BubbleMatrix::GetPositionKey(-1, 2), "-1-2");
    // A cell inside the grid that was never filled has no key.
    EXPECT_EQ(f.matrix.GetKey(3, 5), "");
    f.Red(3, 5);
    EXPECT_EQ(f.matrix.GetKey(3, 5), "3-5");
    EXPECT_EQ(f.matrix.GetKey(Cell(3, 5)), "3-5");
    EXPECT_EQ(f.matrix.GetKey(Vec2{3.7f, 5.2f}), "3-5");  // truncated
    EXPECT_EQ(BubbleMatrix::GetKey(*f.bubbles.back()), "3-5");

    // Odd rows are one cell shorter: their last column never has a key, even when filled.
    f.Red(1, 10);
    EXPECT_EQ(f.matrix.GetKey(1, 10), "");
    EXPECT_FALSE(f.matrix.HasBubble(1, 10));
    // The same column is valid in an even row. This insert also moves the anchor row from 1 to 0,
    // which the checks below rely on.
    f.Red(0, 10);
    EXPECT_EQ(f.matrix.GetKey(0, 10), "0-10");
    // Rows above the anchor row and cells left of the grid are outside.
    EXPECT_EQ(f.matrix.AnchorRow(), 0);
    EXPECT_EQ(f.matrix.GetKey(-1, 3), "");
    EXPECT_EQ(f.matrix.GetKey(3, -1), "");
    EXPECT_EQ(f.matrix.GetKey(500, 3), "");
    EXPECT_EQ(f.matrix.GetBubble(Cell(-1000, -1000)), nullptr);
}

// A new matrix starts with anchor row 1 and farthest row 0. Inserting into the anchor row anchors
// a bubble, inserting above it moves the anchor row up, and inserting below it only pushes the
// farthest row down.
TEST(MatrixInsertTest, AnchorRowFollowsTheHighestInsert) {
    Field f{11};
    EXPECT_EQ(f.matrix.AnchorRow(), 1);
    EXPECT_EQ(f.matrix.FarthestRow(), 0);

    TestBubble* a = f.Red(1, 2);
    TestBubble* b = f.Red(1, 3);
    TestBubble* deep = f.Red(4, 3);
    EXPECT_TRUE(a->anchor);
    EXPECT_TRUE(b->anchor);
    EXPECT_FALSE(deep->anchor);
    EXPECT_EQ(f.matrix.AnchoredBubbles().size(), 2u);
    EXPECT_EQ(f.matrix.FarthestRow(), 4);

    // A bubble in row 0 makes row 0 the anchor row and clears the old anchors.
    TestBubble* top = f.Red(0, 0);
    EXPECT_EQ(f.matrix.AnchorRow(), 0);
    EXPECT_TRUE(top->anchor);
    EXPECT_FALSE(a->anchor);
    EXPECT_FALSE(b->anchor);
    ASSERT_EQ(f.matrix.AnchoredBubbles().size(), 1u);
    EXPECT_EQ(f.matrix.AnchoredBubbles()[0], top);
    EXPECT_TRUE(f.Red(0, 5)->anchor);
    // Row 1 was the anchor row a few lines earlier, so the same kind of insert now gives no
    // anchor.
    EXPECT_FALSE(f.Red(1, 5)->anchor);
    // The matrix put each bubble on its cell.
    EXPECT_EQ(deep->cell, Cell(4, 3));
}

// The anchor row stays at 1 because no insert reached it, so nothing in this field is held up. The
// isolated search from the empty cell (2, 4) therefore returns both bubbles.
TEST(MatrixInsertTest, FieldStartingBelowRowOneHasNoAnchors) {
    Field f{11};
    f.Red(2, 3);
    f.Red(3, 3);
    EXPECT_EQ(f.matrix.AnchorRow(), 1);
    EXPECT_FALSE(f.bubbles[0]->anchor);
    EXPECT_EQ(f.matrix.GetIsolatedBubbles(Cell(2, 4)).size(), 2u);
}

TEST(MatrixInsertTest, WithoutAffectRowOnlyTheCellChanges) {
    Field f{11};
    f.Red(0, 0);
    TestBubble bullet(BubbleType::Rainbow, BubbleColor::None);
    // Set beforehand so that a change would show: a normal insert into row 6, below the anchor
    // row, would clear it.
    bullet.anchor = true;
    f.matrix.Insert(&bullet, 6, 2, false);
    EXPECT_EQ(f.matrix.GetBubble(6, 2), &bullet);
    EXPECT_EQ(f.matrix.FarthestRow(), 0);
    EXPECT_TRUE(bullet.anchor);  // untouched
    EXPECT_EQ(f.matrix.AnchoredBubbles().size(), 1u);
}

TEST(MatrixInsertTest, GrowingBelowTheScreenMovesTheViewUnlessStarting) {
    CountingHost host;
    Field f{11, &host};
    f.Put(0, 0);
    f.Put(8, 0, BubbleType::Color, BubbleColor::Red, false);  // 9 rows fit: 9 < 8 + 0 + 1 is false
    EXPECT_EQ(host.moveUps, 0);
    // 9 < 9 + 0 + 1 is true, so only the set-up flag keeps the view still.
    f.Put(9, 0, BubbleType::Color, BubbleColor::Red, true);  // set-up never scrolls
    EXPECT_EQ(host.moveUps, 0);
    // 9 < 10 + 0 + 1 is true and the flag is off, so the view moves once.
    f.Put(10, 1, BubbleType::Color, BubbleColor::Red, false);
    EXPECT_EQ(host.moveUps, 1);
    f.Put(10, 2, BubbleType::Color, BubbleColor::Red, false);  // not a new farthest row
    EXPECT_EQ(host.moveUps, 1);
}

TEST(MatrixInsertTest, CellsOutsideTheStorageAreRefused) {
    Field f{11};
    TestBubble b;
    // Rows 0 to 199 and columns 0 to 10 are storable; (200, 0) and (0, 11) are each one past the
    // end.
    const Vec2 bad[] = {Cell(-1, 0), Cell(200, 0), Cell(0, -1), Cell(0, 11), Cell(-1000, -1000)};
    for (Vec2 c : bad) {
        EXPECT_THROW(f.matrix.Insert(&b, static_cast<int>(c.x), static_cast<int>(c.y)), std::out_of_range);
    }
    EXPECT_THROW(f.matrix.Insert(nullptr, 0, 0), std::invalid_argument);
    // The arguments are checked before any state is touched, so a refused insert leaves both row
    // counters as they were.
    EXPECT_EQ(f.matrix.AnchorRow(), 1);  // nothing changed
    EXPECT_EQ(f.matrix.FarthestRow(), 0);
    EXPECT_THROW(BubbleMatrix(0, 0), std::invalid_argument);
    EXPECT_THROW(BubbleMatrix(0, 1000000), std::invalid_argument);
}

// The result of Remove tells whether the cell has a key, not whether a bubble was there, so a
// second removal still returns true. Cells off the grid return false here, whereas Insert throws
// for them.
TEST(MatrixRemoveTest, RemovedCellKeepsItsKeyButHoldsNothing) {
    Field f{11};
    f.Red(0, 0);
    f.Red(1, 1);
    EXPECT_TRUE(f.matrix.Remove(Cell(1, 1)));
    EXPECT_EQ(f.matrix.GetBubble(1, 1), nullptr);
    EXPECT_EQ(f.matrix.GetKey(1, 1), "1-1");
    EXPECT_TRUE(f.matrix.Remove(Cell(1, 1)));  // the key is still there
    EXPECT_FALSE(f.matrix.Remove(Cell(1, 2)));  // never filled
    EXPECT_FALSE(f.matrix.Remove(Cell(-1000, -1000)));
    EXPECT_FALSE(f.matrix.Remove(Cell(5, 99)));
}

// Removal by pointer compares the object itself with the cell's occupant, so the cell stored in
// the bubble is not enough. A removed bubble must stay alive for as long as someone may pass it
// in, since taking it out of the matrix does not clear its cell.
TEST(MatrixRemoveTest, AStaleReferenceDoesNotRemoveTheNewOccupant) {
    Field f{11};
    f.Red(0, 0);
    TestBubble* old = f.Red(2, 3);
    EXPECT_TRUE(f.matrix.Remove(old));
    TestBubble* now = f.Red(2, 3);  // a new bubble takes the cell; `old` still names it
    EXPECT_FALSE(f.matrix.Remove(old));
    EXPECT_EQ(f.matrix.GetBubble(2, 3), now);
    EXPECT_TRUE(f.matrix.Remove(now));
    EXPECT_FALSE(f.matrix.Remove(static_cast<const IMatrixBubble*>(nullptr)));
}

TEST(MatrixRemoveTest, RemovingAnAnchorForgetsIt) {
    Field f{11};
    f.Red(0, 0);
    TestBubble* second = f.Red(0, 1);
    EXPECT_TRUE(f.matrix.Remove(Cell(0, 0)));
    ASSERT_EQ(f.matrix.AnchoredBubbles().size(), 1u);
    EXPECT_EQ(f.matrix.AnchoredBubbles()[0], second);
}

// Only removals from the farthest row move the counter. It then climbs past all the empty rows at
// once, here from 5 to 2.
TEST(MatrixRemoveTest, FarthestRowClimbsToTheLowestOccupiedRow) {
    Field f{11};
    f.Red(0, 0);
    f.Red(1, 0);
    f.Red(2, 0);
    f.Red(5, 0);
    EXPECT_EQ(f.matrix.FarthestRow(), 5);
    f.matrix.Remove(Cell(5, 0));
    EXPECT_EQ(f.matrix.FarthestRow(), 2);  // rows 4 and 3 are empty
    f.matrix.Remove(Cell(1, 0));           // not the farthest row: no change
    EXPECT_EQ(f.matrix.FarthestRow(), 2);
}

// The anchor row stays at 0 throughout. Removing the last bubble while the farthest row is already
// 0 takes the counter one step above it.
TEST(MatrixRemoveTest, EmptyingTheFieldBottomFirstEndsAboveTheAnchorRow) {
    Field f{11};
    f.Red(0, 0);
    f.Red(1, 0);
    f.Red(2, 0);
    f.matrix.Remove(Cell(2, 0));
    f.matrix.Remove(Cell(1, 0));
    EXPECT_EQ(f.matrix.FarthestRow(), 0);
    f.matrix.Remove(Cell(0, 0));
    EXPECT_EQ(f.matrix.FarthestRow(), -1);  // AnchorRow - 1
}

// The counter stays at 2 until (2, 0) goes, then climbs over the empty row 1 and stops at the
// anchor row. An empty field can thus report 0 or -1, depending on the order of removal, so
// FarthestRow alone is no test for emptiness.
TEST(MatrixRemoveTest, EmptyingTheAnchorRowFirstEndsAtTheAnchorRow) {
    Field f{11};
    f.Red(0, 0);
    f.Red(1, 0);
    f.Red(2, 0);
    f.matrix.Remove(Cell(0, 0));
    f.matrix.Remove(Cell(1, 0));
    f.matrix.Remove(Cell(2, 0));
    EXPECT_EQ(f.matrix.FarthestRow(), 0);
}

TEST(MatrixRowsTest, RowQueriesGoThroughTheKeyRule) {
    Field f{11};
    f.Red(0, 0);
    f.Red(3, 7);
    f.Red(3, 2);
    f.Red(3, 9);
    // Filled in the order 7, 2, 9 but returned by column.
    const auto row = f.matrix.GetBubbleRow(3);
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(CellsOf(row), (std::vector<Vec2>{Cell(3, 2), Cell(3, 7), Cell(3, 9)}));
    EXPECT_FALSE(f.matrix.IsRowEmpty(3));
    EXPECT_TRUE(f.matrix.IsRowEmpty(4));
    EXPECT_TRUE(f.matrix.IsRowEmpty(-1));
    // Rows above the anchor row are empty even when they hold bubbles.
    f.matrix.SetAnchorRow(4);
    EXPECT_TRUE(f.matrix.IsRowEmpty(3));
    EXPECT_TRUE(f.matrix.GetBubbleRow(3).empty());
}

// Two different objects count as equal when their cells match, unlike removal from the matrix by
// pointer. The expected lists compare pointers, so they also show which object was kept: Distinct
// keeps the first, `a` and not its twin.
TEST(ListExtensionTest, ListsCompareBubblesByCell) {
    TestBubble a, b, c, twinOfA;
    a.cell = Cell(1, 1);
    b.cell = Cell(1, 2);
    c.cell = Cell(2, 2);
    twinOfA.cell = Cell(1, 1);
    using L = std::vector<IMatrixBubble*>;
    L list{&a, &b, &c};
    ListExtension::Exclusive(list, L{&twinOfA});
    EXPECT_EQ(list, (L{&b, &c}));
    EXPECT_EQ(ListExtension::Distinct(L{&a, &b, &twinOfA, &b, &c}), (L{&a, &b, &c}));
    L grow{&a};
    // Duplicates are dropped against the list and also within the added range: the twin matches
    // `a`, and the second `b` matches the one just added.
    ListExtension::AddRangeExclusive(grow, L{&twinOfA, &b, &b, &c});
    EXPECT_EQ(grow, (L{&a, &b, &c}));
    ListExtension::AddNotNull(grow, static_cast<IMatrixBubble*>(nullptr));
    EXPECT_EQ(grow.size(), 3u);
}

}  // namespace
}  // namespace hp::test
