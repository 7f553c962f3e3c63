// Building the field from a level document, spawning bubbles by kind and
// hanging them into cells.
#include "FieldFixture.h"

#include "board/BubbleColorHelper.h"
#include "platform/SpriteRenderer.h"
#include "platform/Texture.h"

namespace hp::test {
namespace {

using BubbleControllerSetUpTest = FieldTest;

// The level text is the expected answer: row 0 holds 8 bubbles, row 1 holds 5 and row 2 holds 2
// targets, so 15 in all. Dots leave cells empty and add nothing to the list or the total.
TEST_F(BubbleControllerSetUpTest, HangsEveryTileInItsCellAndCountsTheField) {
    play({11, {"rrbb.ggyy..", "r.b.g.y.c.", "..T....T..."}});
    EXPECT_EQ(ctl->BubblesList().size(), 15u);
    EXPECT_EQ(hooks.total, 15);
    EXPECT_EQ(hooks.targets, 2);  // raised when each target was created
    // Checks the link both ways: the bubble knows its cell, and the matrix finds the same bubble
    // there. In a matrix position x is the row and y the column.
    for (BaseBubble* b : ctl->BubblesList()) {
        EXPECT_TRUE(b->IsHanging);
        EXPECT_EQ(b->gameObject()->layer(), int(BubbleLayer::Hanging));
        EXPECT_EQ(at(int(b->GetMatrixPos().x), int(b->GetMatrixPos().y)), b);
        const Vec2 want = BubbleMatrixControllerHelper::PositionForCell(b->GetMatrixPos(), ctl->Geometry());
        // Exact equality holds because the expected position comes from the same helper and
        // geometry, with no camera or parent offset in a local position.
        EXPECT_EQ(b->transform()->localPosition(), want);
        EXPECT_EQ(b->hangingPos, want);
    }
    EXPECT_EQ(at(0, 0)->GetColor(), BubbleColor::Red);
    EXPECT_EQ(at(2, 2)->GetDataType(), BubbleType::Target);
    // Colours of the starting field, once each, in order of first appearance.
    EXPECT_EQ(ctl->ColorsOnStage(),
              (std::vector<BubbleColor>{BubbleColor::Red, BubbleColor::Blue, BubbleColor::Green, BubbleColor::Yellow,
                                        BubbleColor::Cyan}));
    // Rows count from 0, so three rows end at 2.
    EXPECT_EQ(ctl->Matrix().AnchorRow(), 0);
    EXPECT_EQ(ctl->Matrix().FarthestRow(), 2);
}

// Calls build() and SetUpLevel() directly instead of play(), to look at the field between hanging
// and enabling. Both rows are in view, so the enabling call must reach the whole list.
TEST_F(BubbleControllerSetUpTest, CollidersStayOffUntilTheViewIsInPlace) {
    build();
    ctl->SetUpLevel(MakeLevel({11, {"rrrrrrrrrrr", "bbbbbbbbbb"}}));
    for (BaseBubble* b : ctl->BubblesList()) EXPECT_FALSE(b->collider->enabled());
    ctl->enableBallCollidersInCamera();
    for (BaseBubble* b : ctl->BubblesList()) EXPECT_TRUE(b->collider->enabled());
}

// The expected height is the number of unused rows on screen, never below zero: 5 rows of 9 give
// 4, while 12 or 20 rows give 0.
struct OffsetCase {
    int rows;
    int rowsOnScreen;
    float pitches;  // spawn field height in row pitches
};

class BubbleControllerFieldOffsetTest : public FieldTest, public ::testing::WithParamInterface<OffsetCase> {};

// In its own frame the field keeps its last row 8.5 pitches under the border for 9 rows on screen,
// whatever its length. With 5 rows, row 0 is 4 pitches above that, at -4.5, and raising the field
// by 4 brings it to -0.5. With 20 rows nothing is raised, and row 0 ends 10.5 pitches above the
// border.
TEST_P(BubbleControllerFieldOffsetTest, ShortFieldsHangUnderTheBorderTallOnesEndAtTheLastVisibleRow) {
    const OffsetCase p = GetParam();
    LevelText t;
    for (int r = 0; r < p.rows; ++r) t.rows.push_back(r % 2 ? "rrrrrrrrrr" : "bbbbbbbbbbb");
    play(t, p.rowsOnScreen);
    const float h = ctl->Geometry().RowPitch();
    EXPECT_FLOAT_EQ(scene.spawnField->localPosition().y, h * p.pitches);
    const float borderY = scene.anchor->localPosition().y;  // camera at 0: root frame
    // Cell positions are local to the spawn field, so its own height is added before comparing
    // with the border.
    const float row0 = scene.spawnField->localPosition().y +
                       BubbleMatrixControllerHelper::PositionForCell(0, 0, ctl->Geometry()).y;
    const float last = scene.spawnField->localPosition().y +
                       BubbleMatrixControllerHelper::PositionForCell(p.rows - 1, 0, ctl->Geometry()).y;
    if (p.rows <= p.rowsOnScreen) {
        EXPECT_NEAR(row0, borderY - 0.5f * h, 1e-3);  // half a pitch under the border line
    } else {
        // The farthest row is the lowest visible row.
        EXPECT_NEAR(last, borderY - h * p.rowsOnScreen + 0.5f * h, 1e-3);
    }
    // The ceiling sits half a cell above row 0, inside the spawn field.
    EXPECT_EQ(scene.borderTop->parent(), scene.spawnField);
    // The ceiling is a child of the spawn field, so the two local heights add up to one in the
    // same frame as row0.
    EXPECT_NEAR(scene.borderTop->localPosition().y + scene.spawnField->localPosition().y,
                row0 + 0.5f * ctl->Geometry().CellSize, 1e-3);
    EXPECT_NEAR(ctl->SpawnFieldTopPosY, row0, 1e-3);
}

// Nine rows is the boundary: the field fills the screen exactly, so both placement rules give the
// same result there.
INSTANTIATE_TEST_SUITE_P(Rows, BubbleControllerFieldOffsetTest,
                         ::testing::Values(OffsetCase{5, 9, 4}, OffsetCase{20, 9, 0}, OffsetCase{9, 9, 0},
                                           OffsetCase{12, 9, 0}));

// The second argument of SpawnBubbleOfType picks the place: true puts the bubble in the cannon's
// storage without a cell, false puts it in the spawn field, already marked as hanging before
// HangBubble gives it a cell.
TEST_F(BubbleControllerSetUpTest, SpawnsOnTheCannonOrInTheField) {
    build();
    ctl->SetUpLevel(MakeLevel({11, {"r"}}));
    BaseBubble* onCannon = ctl->SpawnBubbleOfType(BubbleType::Color, true);
    EXPECT_EQ(onCannon->transform()->parent(), hooks.storage);
    EXPECT_EQ(onCannon->gameObject()->layer(), int(BubbleLayer::CannonBase));
    EXPECT_FALSE(onCannon->IsHanging);
    EXPECT_FALSE(onCannon->HasCell());
    EXPECT_EQ(onCannon->Avatar->sortingLayer(), "Default");
    EXPECT_FLOAT_EQ(onCannon->Radius, ctl->Geometry().CellSize);
    EXPECT_EQ(onCannon->Explosions, std::vector<std::string>{"SparkExplosion2D"});

    BaseBubble* inField = ctl->SpawnBubbleOfType(BubbleType::Target, false);
    EXPECT_EQ(inField->transform()->parent(), scene.spawnField);
    EXPECT_EQ(inField->gameObject()->layer(), int(BubbleLayer::Hanging));
    EXPECT_TRUE(inField->IsHanging);
    EXPECT_EQ(inField->Avatar->sortingLayer(), "HangingChild");
    EXPECT_EQ(hooks.targets, 1);  // a field target counts before it is hung
}

TEST_F(BubbleControllerSetUpTest, KindsWithoutTheirOwnTemplateLoadAsPlainBubblesLoggedOnce) {
    // Marks where this test's log begins, so that lines logged earlier in the same process are not
    // counted.
    Log::info("-- kinds test --");
    // Every kind of the field has its template now: the one kind without a class of its own (Magic) still has none.
    build();
    XMLLevel lv = MakeLevel({11, {"r..r", "T"}});
    // The last number is the column: the two tiles fill the gaps left in "r..r".
    lv.Tiles.push_back(XMLTile{int(BubbleType::Magic), 0, 0, 1});
    lv.Tiles.push_back(XMLTile{int(BubbleType::Magic), 0, 0, 2});
    ctl->SetUpLevel(lv);
    EXPECT_EQ(at(0, 1)->GetDataType(), BubbleType::Magic);
    EXPECT_EQ(at(0, 2)->GetDataType(), BubbleType::Magic);
    EXPECT_FALSE(at(0, 1)->ReactsToHits());
    std::string log = Log::recent(200);
    // Cuts at the last marker. The marker must still be among the 200 recent entries, or rfind
    // returns npos and substr throws.
    log = log.substr(log.rfind("-- kinds test --"));
    size_t count = 0;
    for (size_t p = log.find("no template \"Magic\""); p != std::string::npos;
         p = log.find("no template \"Magic\"", p + 1))
        ++count;
    // Two Magic tiles were loaded, so a count of 2 would mean the message is repeated per bubble.
    EXPECT_EQ(count, 1u);
}

// Row 1 has one gap, at column 5, but the test does not fix which free cell is chosen. It requires
// that the living bubble stays, that the cell differs from (1,2), and that matrix, cell and
// position agree.
TEST_F(BubbleControllerSetUpTest, HangingOverALivingBubbleTakesTheNearestFreeCell) {
    play({11, {"rrrrrrrrrrr", "bbbbb.bbbb"}});
    BaseBubble* living = at(1, 2);
    BaseBubble* ball = ctl->SpawnBubbleOfType(BubbleType::Color, false);
    ball->SetColor(BubbleColor::Green);
    ctl->HangBubble(ball, {1, 2});
    EXPECT_EQ(at(1, 2), living);
    EXPECT_TRUE(ball->IsHanging);
    const Vec2 cell = ball->GetMatrixPos();
    EXPECT_NE(cell, Vec2(1, 2));
    EXPECT_EQ(at(int(cell.x), int(cell.y)), ball);
    EXPECT_EQ(ball->transform()->localPosition(), BubbleMatrixControllerHelper::PositionForCell(cell, ctl->Geometry()));
    // Hanging the same ball again does not list it twice.
    const size_t n = ctl->BubblesList().size();
    // The size was taken after the first hang and already includes the ball, so it must not grow
    // now.
    ctl->HangBubble(ball, cell);
    EXPECT_EQ(ctl->BubblesList().size(), n);
}

// Each expected sprite is looked up by the bubble's own colour, so the test does not depend on the
// order of the letters. The ASSERT on Instance stops the test before the loop would dereference a
// null helper.
TEST_F(BubbleControllerSetUpTest, ColourPicturesComeFromTheColourHelper) {
    play({11, {"rbygcop"}});
    ASSERT_NE(BubbleColorHelper::Instance, nullptr);
    for (int c = 0; c < 7; ++c) {
        BaseBubble* b = at(0, c);
        ASSERT_NE(b->Avatar->sprite(), nullptr);
        EXPECT_EQ(b->Avatar->sprite(), BubbleColorHelper::Instance->GetBubbleColorSprite(b->GetColor()));
    }
    // A value outside the known colours gives null instead of some default picture.
    EXPECT_EQ(BubbleColorHelper::Instance->GetBubbleColorSprite(static_cast<BubbleColor>(42)), nullptr);
}

}  // namespace
}  // namespace hp::test
