// A kind added from outside the game's code (RowPopBubble, registered in one
// line) plays in a real field: it is spawned from its own template, reacts to a
// landing ball beside it and pops its row, and the bubbles that hung only from
// that row drop.
#include "field/FieldFixture.h"

#include "RowPopBubble.h"
#include "bubbles/BubbleKinds.h"
#include "bubbles/BubbleTemplates.h"
#include "shooter/CannonController.h"
#include "shooter/GuideLinerController.h"

namespace hp::test {
namespace {

// The kind takes the brick's value for each test; the brick's own record comes back after.
constexpr BubbleType kRowPop = BubbleType::Brick;

class BubbleKindsTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        previous_ = BubbleKinds::Register(kRowPop, BubbleKind("Pictures/brick").builtBy([] {
            return BubbleTemplates::MakeBubble<RowPopBubble>("Brick", "Pictures/brick");
        }));
    }
    void TearDown() override {
        FieldTest::TearDown();
        BubbleKinds::Register(kRowPop, std::move(previous_));
    }
    // The level of `t` with the new kind at (row, col).
    void playWithPopperAt(const LevelText& t, int row, int col) {
        build();
        XMLLevel lv = MakeLevel(t);
        lv.Tiles.push_back(XMLTile{int(kRowPop), 0, row, col});
        ctl->SetUpLevel(lv);
        ctl->SetCameraDistance();
        ctl->enableBallCollidersInCamera();
    }

    BubbleKind previous_;
};

TEST_F(BubbleKindsTest, TheKindIsSpawnedFromItsOwnTemplate) {
    playWithPopperAt({11, {"rrrrr.rrrrr"}}, 0, 5);
    auto* popper = dynamic_cast<RowPopBubble*>(at(0, 5));
    ASSERT_NE(popper, nullptr);
    EXPECT_EQ(popper->GetDataType(), kRowPop);
    EXPECT_TRUE(popper->IsHanging);
    EXPECT_EQ(popper->Field(), ctl);
    // What the cannon and the guide line make of a kind that says nothing about them.
    EXPECT_EQ(CannonController::CarryName(kRowPop, BubbleColor::Red), "");
    EXPECT_EQ(GuideLinerController::TextureIndex(kRowPop, BubbleColor::Red), 0);
}

TEST_F(BubbleKindsTest, ABallLandingBesideItPopsItsRowAndWhatHungFromItDrops) {
    playWithPopperAt({11, {"rrrrr.rrrrr", "gg"}}, 0, 5);
    auto* popper = dynamic_cast<RowPopBubble*>(at(0, 5));
    ASSERT_NE(popper, nullptr);
    BaseBubble* ball = shootAt(BubbleColor::Blue, cellWorld(0, 5) + Vec2{0.012f, 0});
    ASSERT_TRUE(settle(ball));
    stepSeconds(1.0f);
    EXPECT_EQ(popper->hits, 1);
    for (int c = 0; c < 11; ++c) EXPECT_EQ(at(0, c), nullptr) << "column " << c;
    EXPECT_EQ(at(1, 0), nullptr);  // cut off from the top: dropped
    EXPECT_EQ(at(1, 1), nullptr);
    EXPECT_FALSE(ball->IsHanging);
    EXPECT_TRUE(ctl->BubblesList().empty());
    EXPECT_GE(hooks.myResetShots, 1);  // the turn ended (and the cleared field ended it too)
    EXPECT_EQ(ctl->BusyCount(), 0);
    EXPECT_TRUE(stepUntil([&] { return ctl->FallingCount() == 0; }, 4));  // the dropped copies fall out of view
}

TEST_F(BubbleKindsTest, ABallThatCompletesAGroupPopsTheGroupBeforeTheKindReacts) {
    playWithPopperAt({11, {"bbbbr.rbbbb"}}, 0, 5);
    ctl->ArrangeBubbleCell(ctl->SpawnBubbleOfType(BubbleType::Color, false), 1, 3);
    at(1, 3)->SetColor(BubbleColor::Red);
    ctl->enableBallCollidersInCamera();
    BaseBubble* ball = shootAt(BubbleColor::Red, cellWorld(0, 4) + Vec2{0.012f, -0.02f});
    ASSERT_TRUE(settle(ball));
    stepSeconds(1.0f);
    EXPECT_EQ(dynamic_cast<RowPopBubble*>(at(0, 5)), nullptr);  // popped with its row
    for (int c = 0; c < 11; ++c) EXPECT_EQ(at(0, c), nullptr) << "column " << c;
}

}  // namespace
}  // namespace hp::test
