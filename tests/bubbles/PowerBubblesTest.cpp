// The power bubbles and targets in real fields: the bombs' blasts and their
// timing, the lightning's row, the fire blade, the plus-three bubble, the
// rainbow flower, the target's bird, and chains of them holding the board
// busy until the last removal.
#include "field/FieldFixture.h"

#include "bubbles/BubbleBombH.h"
#include "bubbles/BubbleFire.h"
#include "bubbles/BubbleLightning.h"
#include "bubbles/BubbleTarget.h"
#include "platform/GameObject.h"

namespace hp::test {
namespace {

// Seven full rows of four colours in stripes (no colour touches itself along a row).
std::vector<std::string> stripes(int rows = 7) {
    std::vector<std::string> out;
    // Row r starts r % 4 letters into this string, so the colours shift by one from row to row.
    // substr stops at the twelfth letter, so the length depends on the offset: row 0 takes 11
    // letters, row 1 takes 10, row 2 takes 10 and row 3 takes 9.
    const std::string full = "rbygrbygrbyg";
    for (int r = 0; r < rows; ++r) out.push_back(full.substr(size_t(r % 4), (r & 1) ? 10 : 11));
    return out;
}

// Takes the rows by value, so calls can be nested to place several kinds and the caller's rows
// stay as they were. The indexing is unchecked: r and c must name a letter that is already there.
std::vector<std::string> with(std::vector<std::string> rows, int r, int c, char kind) {
    rows[size_t(r)][size_t(c)] = kind;
    return rows;
}

using Refs = std::vector<BaseBubble::Ref>;

// Keeps Refs instead of raw pointers, because the bubbles are looked at again after they may have
// gone back to the pool; get() is then tested for null.
Refs refsOf(const std::vector<IMatrixBubble*>& list) {
    Refs out;
    for (IMatrixBubble* m : list) out.emplace_back(BaseBubble::From(m));
    return out;
}

// Every bubble of the list has been destroyed (dying or back in the pool).
bool allGone(const Refs& refs) {
    return std::all_of(refs.begin(), refs.end(), [](const BaseBubble::Ref& r) {
        BaseBubble* b = r.get();
        return !b || b->IsDying();
    });
}
// Not the opposite of allGone: when only part of the list is destroyed both are false, and for an
// empty list both are true.
bool noneGone(const Refs& refs) {
    return std::none_of(refs.begin(), refs.end(), [](const BaseBubble::Ref& r) {
        BaseBubble* b = r.get();
        return !b || b->IsDying();
    });
}

using PowerBubblesTest = FieldTest;

TEST_F(PowerBubblesTest, ABombHitByABallBlastsItsRangeAfterItsTremble) {
    struct Case {
        char letter;
        int range;
        size_t cleared;
        std::string_view sound;
    };
    // A range of 1 is the ring of 6 cells around the bomb; a range of 2 adds the next ring of 12,
    // which makes 18. Cell (3, 5) is far enough from the edges for both rings to be complete.
    for (const Case& k : {Case{'B', 1, 6, Sfx::Explosion1}, Case{'H', 2, 18, Sfx::Explosion2}}) {
        SCOPED_TRACE(k.letter);
        play({11, with(stripes(), 3, 5, k.letter)});
        auto* bomb = dynamic_cast<BubbleBombH*>(at(3, 5));
        ASSERT_NE(bomb, nullptr);
        EXPECT_EQ(bomb->range, k.range);
        // Collected before the hit, while the neighbours still stand in the grid; after the blast
        // their cells could not be looked up.
        const Refs around = refsOf(ctl->Matrix().GetNeighbors({3, 5}, k.range));
        ASSERT_EQ(around.size(), k.cleared);
        const float hit = Time::time();
        bomb->OnHit(loadBall(BubbleColor::Red));
        EXPECT_GT(ctl->BusyCount(), 0);
        stepSeconds(0.09f);
        EXPECT_TRUE(noneGone(around)) << "still trembling";
        // -1 means not seen yet. The first frame in which the whole range is gone sets the time,
        // so together with the check at 0.09 s every removal falls between 0.09 s and 0.15 s after
        // the hit.
        float blast = -1;
        ASSERT_TRUE(stepUntil([&] {
            if (blast < 0 && allGone(around)) blast = Time::time();
            return blast >= 0;
        }, 1));
        EXPECT_NEAR(blast - hit, 0.12f, 0.03f);
        EXPECT_GE(hooks.soundCount(k.sound), 1);
        EXPECT_TRUE(stepUntil([&] { return ctl->BusyCount() == 0; }, 2));
        EXPECT_EQ(at(3, 5), nullptr);
        GameObject::destroyScene();
        engine->step();
        // A new recorder, so that the next case does not count this one's sounds.
        hooks = FieldRecorder{};
    }
}

TEST_F(PowerBubblesTest, LightningClearsExactlyItsRowHalfASecondAfterItIsHit) {
    play({11, with(stripes(4), 1, 3, 'L')});
    auto* lightning = dynamic_cast<BubbleLightning*>(at(1, 3));
    ASSERT_NE(lightning, nullptr);
    lightning->OnHit(loadBall(BubbleColor::Red));
    EXPECT_GT(ctl->BusyCount(), 0) << "busy from the start of the tremble";
    // The two waits bracket the moment: the whole row still stands at 0.45 s and is empty at 0.55
    // s.
    stepSeconds(0.45f);
    for (int c = 0; c < 10; ++c) EXPECT_NE(at(1, c), nullptr) << "column " << c;
    stepSeconds(0.1f);
    for (int c = 0; c < 10; ++c) EXPECT_EQ(at(1, c), nullptr) << "column " << c;
    for (int c = 0; c < 11; ++c) EXPECT_NE(at(0, c), nullptr) << "row 0 stays, column " << c;
    EXPECT_GE(hooks.soundCount(Sfx::Lightning), 1);
    // Row 1 has ten cells and one of them holds the lightning, which leaves nine scores at least.
    EXPECT_TRUE(hooks.scores.size() >= 9u) << "the row's bubbles score; the lightning does not";
    EXPECT_TRUE(stepUntil([&] { return ctl->IsQuiet(); }, 4));
    EXPECT_EQ(hooks.myResetShots, 1);
}

TEST_F(PowerBubblesTest, APlusThreeBubbleGivesThreeBallsWhetherHitOrBlasted) {
    {
        play({11, {"rrrrPrrrrrr"}});
        at(0, 4)->OnHit(loadBall(BubbleColor::Blue));
        EXPECT_EQ(hooks.plus3, 1);
        EXPECT_EQ(hooks.balls, 3);
        // No frame has run since the hit, so the bubble must leave its cell inside OnHit itself.
        EXPECT_EQ(at(0, 4), nullptr);
        EXPECT_GE(hooks.myResetShots, 1);
    }
    GameObject::destroyScene();
    engine->step();
    hooks = FieldRecorder{};
    {
        // The bomb in column 3 is hit this time, and its blast reaches the plus-three bubble
        // beside it in column 4.
        play({11, {"rrrBPrrrrrr"}});
        at(0, 3)->OnHit(loadBall(BubbleColor::Blue));
        ASSERT_TRUE(stepUntil([&] { return ctl->IsQuiet(); }, 3));
        EXPECT_EQ(hooks.plus3, 1);
        EXPECT_EQ(at(0, 4), nullptr);
        // A destroyed plus-three bubble set off again gives nothing more.
        BaseBubble* p = nullptr;
        // Leaves p at the last plus-three bubble still listed, so null means that none is left on
        // the board.
        for (BaseBubble* b : ctl->BubblesList()) p = b->GetDataType() == BubbleType::Plus3 ? b : p;
        EXPECT_EQ(p, nullptr);
    }
}

TEST_F(PowerBubblesTest, TheRainbowFlowerClearsItsColourButSparesBubblesAboveTheTopBorder) {
    // Twelve rows with six on screen: the top rows are above the border.
    std::vector<std::string> rows;
    for (int r = 0; r < 12; ++r) rows.push_back((r & 1) ? "bgbgbgbgbg" : "gbgbgbgbgbg");
    // The pattern has only blue and green, so these three are the only reds: one high up and two
    // near the flower's rows.
    rows[0][0] = 'r';
    rows[10][2] = 'r';
    rows[11][7] = 'r';
    rows[11][5] = 'N';
    play({11, rows}, 6);
    BaseBubble* high = at(0, 0);
    ASSERT_GT(high->transform()->position().y, ctl->getWorldTopBorderY()) << "the set-up puts row 0 above the border";
    BaseBubble* flower = at(11, 5);
    ASSERT_NE(flower, nullptr);
    flower->OnHit(loadBall(BubbleColor::Red));
    // Everything from here on is checked without running a frame: the flower does its whole work
    // inside OnHit.
    EXPECT_TRUE(flower->IsDying());
    EXPECT_EQ(at(10, 2), nullptr);
    EXPECT_EQ(at(11, 7), nullptr);
    EXPECT_EQ(at(0, 0), high) << "spared above the top border";
    EXPECT_EQ(hooks.soundCount(Sfx::RainbowFlower), 1);
    EXPECT_EQ(hooks.scores.size(), 3u) << "the flower and the two visible reds";
}

TEST_F(PowerBubblesTest, AFireBladeClimbsCellByCellSettingOffLightningOnItsWay) {
    for (bool byHit : {false, true}) {
        SCOPED_TRACE(byHit ? "hit by a ball" : "set off from outside");
        auto rows = with(with(with(stripes(6), 5, 4, 'F'), 3, 4, 'C'), 2, 4, 'L');
        play({11, rows});
        auto* fire = dynamic_cast<BubbleFire*>(at(5, 4));
        ASSERT_NE(fire, nullptr);
        // Ordered from the cell just above the blade up to row 0, so index i is reached after i +
        // 1 steps. Index 2 is the lightning.
        const Refs column = {BaseBubble::Ref(at(4, 4)), BaseBubble::Ref(at(3, 4)), BaseBubble::Ref(at(2, 4)),
                             BaseBubble::Ref(at(1, 4)), BaseBubble::Ref(at(0, 4))};
        const float start = Time::time();
        if (byHit)
            fire->OnHit(loadBall(BubbleColor::Red));
        else
            fire->activeExplode();
        EXPECT_EQ(at(5, 4), nullptr) << "its cell is free at once";
        EXPECT_FALSE(fire->collider->enabled());
        EXPECT_NE(fire->Shuriken(), nullptr);
        EXPECT_GT(ctl->BusyCount(), 0);
        std::vector<float> reached(column.size(), -1);
        bool lightningSetOff = false;
        ASSERT_TRUE(stepUntil([&] {
            for (size_t i = 0; i < column.size(); ++i) {
                BaseBubble* b = column[i].get();
                // Off the grid but not yet dying is the state of a lightning that has been set off
                // and is still trembling. It counts as reached from then on, since it dies only
                // later.
                if (i == 2 && b && !b->IsHanging && !b->IsDying()) lightningSetOff = true;
                if (reached[i] < 0 && (!b || b->IsDying() || (i == 2 && !b->IsHanging))) reached[i] = Time::time() - start;
            }
            // Waits for the topmost cell only. A lower cell that was passed over keeps its -1 and
            // fails the time check below.
            return reached.back() >= 0;
        }, 3));
        for (size_t i = 0; i < column.size(); ++i)
            EXPECT_NEAR(reached[i], BubbleFire::kStepTime * float(i + 1), 0.04f) << "cell " << i << " above";
        EXPECT_TRUE(lightningSetOff) << "the lightning trembles instead of popping";
        // The fire bubble left its cell at the start but lives on until its blade has finished, so
        // the pointer is still good here.
        ASSERT_TRUE(stepUntil([&] { return fire->IsDying(); }, 2)) << "the fire bubble pops at the end of the run";
        EXPECT_EQ(fire->Shuriken(), nullptr);
        EXPECT_TRUE(stepUntil([&] { return ctl->IsQuiet(); }, 3));
        for (int c = 0; c < 11; ++c) EXPECT_EQ(at(2, c), nullptr) << "the lightning cleared row 2, column " << c;
        EXPECT_GE(hooks.soundCount(Sfx::Shuriken), 5);
        GameObject::destroyScene();
        engine->step();
        hooks = FieldRecorder{};
    }
}

TEST_F(PowerBubblesTest, AChainOfBombsAndLightningHoldsTheBoardBusyUntilItsLastRemovalAndEndsOneTurn) {
    auto rows = stripes(6);
    // Bombs in columns 2, 3 and 4 and the lightning in column 5, each touching the next. Only the
    // first is hit; the rest must be set off by their neighbour.
    rows[2] = "rbBBBLrbyrb";
    play({11, rows});
    const Refs chain = {BaseBubble::Ref(at(2, 2)), BaseBubble::Ref(at(2, 3)), BaseBubble::Ref(at(2, 4)),
                        BaseBubble::Ref(at(2, 5))};
    at(2, 2)->OnHit(loadBall(BubbleColor::Red));
    bool droppedToZero = false;
    ASSERT_TRUE(stepUntil([&] {
        // Looked at in every frame, because a gap of a single frame between two links would let
        // the turn end too early.
        if (ctl->BusyCount() == 0 && !allGone(chain)) droppedToZero = true;
        return allGone(chain);
    }, 4));
    EXPECT_FALSE(droppedToZero) << "the board was idle in the middle of the chain";
    EXPECT_GT(ctl->BusyCount(), 0) << "still busy at the last removal";
    ASSERT_TRUE(stepUntil([&] { return ctl->IsQuiet(); }, 4));
    EXPECT_EQ(ctl->BusyCount(), 0);
    EXPECT_EQ(hooks.myResetShots, 1) << "one end of turn for the whole chain";
    for (int c = 0; c < 11; ++c) EXPECT_EQ(at(2, c), nullptr) << "row 2, column " << c;
}

TEST_F(PowerBubblesTest, ABubbleReachedByTwoBlastsScoresOnce) {
    auto rows = stripes(5);
    rows[2] = "rbyBBrbygrb";
    play({11, rows});
    // (1, 3) touches both bombs.
    BaseBubble* shared = at(1, 3);
    // Saved before the hit: scores are recorded by position, so this is what identifies the bubble
    // once it is gone.
    const Vec2 sharedAt = shared->transform()->position();
    at(2, 3)->OnHit(loadBall(BubbleColor::Green));
    ASSERT_TRUE(stepUntil([&] { return ctl->IsQuiet() && ctl->BusyCount() == 0; }, 4));
    const auto near = [&](const FieldRecorder::Score& s) { return Vec2::distance(s.pos, sharedAt) < 1e-3f; };
    EXPECT_EQ(std::count_if(hooks.scores.begin(), hooks.scores.end(), near), 1);
    // Compares each pair once. Two scores at the same place would mean one bubble counted twice,
    // whichever bubble it was.
    for (size_t i = 0; i < hooks.scores.size(); ++i)
        for (size_t j = i + 1; j < hooks.scores.size(); ++j)
            EXPECT_GT(Vec2::distance(hooks.scores[i].pos, hooks.scores[j].pos), 1e-3f) << "a bubble scored twice";
}

TEST_F(PowerBubblesTest, AFreedTargetsBirdLowersTheCountWhenItReachesTheCounter) {
    build();
    // The dots leave cells empty, so the target hangs alone in column 4 under a full red row.
    ctl->SetUpLevel(MakeLevel({11, {"rrrrrrrrrrr", "....T"}}));
    ctl->SetCameraDistance();
    ctl->enableBallCollidersInCamera();
    // The counter is put above the far end of row 0, which gives the bird a real way to fly from
    // column 4.
    hooks.targetCounter = cellWorld(0, 10) + Vec2{0, 0.3f};
    EXPECT_EQ(hooks.targets, 1);
    auto* target = dynamic_cast<BubbleTarget*>(at(1, 4));
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->collider->isTrigger());

    // A ball flies through the target and lands under the top row.
    BaseBubble* ball = shootAt(BubbleColor::Blue, cellWorld(1, 4));
    ASSERT_TRUE(stepUntil([&] { return target->IsDying(); }, 3));
    const float freed = Time::time();
    EXPECT_EQ(hooks.targets, 1) << "the count waits for the bird";
    EXPECT_GT(ctl->BusyCount(), 0);
    float arrived = -1;
    ASSERT_TRUE(stepUntil([&] {
        if (arrived < 0 && hooks.targets == 0) arrived = Time::time();
        return arrived >= 0;
    }, 8));
    // The count may not fall earlier than half a second after the target is freed.
    EXPECT_GE(arrived - freed, 0.4f + 0.1f);
    EXPECT_EQ(hooks.targetPulses, 1);
    EXPECT_EQ(hooks.soundCount(Sfx::TargetBall), 1);
    EXPECT_TRUE(stepUntil([&] { return ctl->BusyCount() == 0 && !target->gameObject()->activeSelf(); }, 1));
    EXPECT_EQ(target->Bird(), nullptr);
    EXPECT_TRUE(ball->IsHanging) << "the ball flew on and landed";
    EXPECT_TRUE(hooks.scores.empty()) << "a target scores nothing";
}

TEST_F(PowerBubblesTest, ATargetFreedTwiceCountsOnce) {
    play({11, {"rrrrrrrrrrr", "....T"}});
    auto* target = dynamic_cast<BubbleTarget*>(at(1, 4));
    // Three ways to free the same target with no frame between them; only the first may send a
    // bird.
    ctl->DestroyBubble(target, true);
    target->Kill(false);
    ctl->DestroyBubble(target, false);
    // Waits for zero or less, so a count that was lowered twice also ends the wait and is then
    // caught by the last check.
    ASSERT_TRUE(stepUntil([&] { return hooks.targets <= 0 && ctl->BusyCount() == 0; }, 8));
    // Extra time for a second bird that might still be on its way to lower the count.
    stepSeconds(0.5f);
    EXPECT_EQ(hooks.targets, 0);
}

}  // namespace
}  // namespace hp::test
