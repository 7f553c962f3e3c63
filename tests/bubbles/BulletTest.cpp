// The special bullets on a real field: what each one destroys or knocks
// down, that every bubble is destroyed once, that each landing ends the turn
// and leaves the board idle, and their ceiling landings.
#include "field/FieldFixture.h"

#include "bubbles/BulletHammer.h"
#include "bubbles/BulletRainbow.h"
#include "bubbles/BulletShuriken.h"
#include "common/BulletSoundNames.h"
#include "common/Global.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tweens.h"

namespace hp::test {
namespace {

// Lands each special bullet in a prepared field and compares the grid, the scores, the turn count
// and the busy count before and after. The fields mostly come from mixed(), where no colour group
// exists, so every loss is the bullet's own work. A bullet arrives in one of two ways: fire()
// sends it through real flight and physics, while landOn() places it at a bubble and reports the
// contact at once. Effects that take time are then checked by stepping the clock around the moment
// they are due.
class BulletTest : public FieldTest {
protected:
    void TearDown() override {
        // The level is global and would outlive the fixture, so the value set by the rainbow test
        // must not reach later tests.
        Global::Level = 0;
        FieldTest::TearDown();
    }
    // A field of `rows` full rows in which no two neighbours share a colour.
    static LevelText mixed(int rows) {
        LevelText t;
        const std::string pattern = "rbygcoprbygcop";
        for (int r = 0; r < rows; ++r) {
            std::string row;
            const int width = (r & 1) ? 10 : 11;
            // The index runs over seven colours and moves on by 3 per row: row 0 starts with r,
            // row 1 with g, row 2 with p. Neighbours beside each other differ by 1, and neighbours
            // in adjacent rows by 2, 3 or 4, never by a multiple of 7.
            for (int c = 0; c < width; ++c) row += pattern[size_t((c + 3 * r) % 7)];
            t.rows.push_back(row);
        }
        return t;
    }
    int count() const {
        int n = 0;
        // Only bubbles in grid cells are counted, so falling copies and a bullet that never hung
        // are left out. Twenty rows cover every field built here.
        for (int r = 0; r < 20; ++r)
            for (int c = 0; c < 11; ++c)
                if (ctl->Matrix().GetBubble(r, c)) ++n;
        return n;
    }
    // A bullet on the cannon, at the muzzle with the radius of a shot.
    BaseBubble* bullet(BubbleType type) {
        BaseBubble* b = ctl->SpawnBubbleOfType(type, true);
        b->transform()->setPosition(muzzle());
        b->collider->setRadius(18);
        return b;
    }
    BaseBubble* fire(BubbleType type, Vec2 worldTarget) {
        BaseBubble* b = bullet(type);
        // The direction is normalised, so the impulse is the same however far away the target is.
        b->Move((worldTarget - muzzle()).normalized() * kShotImpulse);
        return b;
    }
    // A bullet that has just touched the bubble at (row, col), standing where it touched it.
    BaseBubble* landOn(BubbleType type, int row, int col, Vec2 offset = {0, -0.06f}) {
        BaseBubble* b = bullet(type);
        b->transform()->setPosition(cellWorld(row, col) + offset);
        // The bullet was never launched, so it has to be marked as moving before the contact is
        // reported. The landing runs inside the next call, and tests can check its immediate
        // results without stepping a frame.
        b->IsMoving = true;
        b->OnTargetCollision(at(row, col));
        return b;
    }
    bool gone(const BaseBubble* b) const { return !b->gameObject()->activeSelf(); }
};

// ---------------------------------------------------------------- bombs

TEST_F(BulletTest, BombsPopTheHitBubbleAndTheirRangeAndEndTheTurn) {
    struct Case {
        BubbleType type;
        int rows, row, col;
        int popped;
        std::string_view sound;
    };
    // The popped count includes the hit bubble. A bomb takes it and the ring around it, 1 + 6 = 7;
    // dynamite takes a second ring too, 1 + 6 + 12 = 19. The rows are chosen so that the whole
    // range lies inside the field.
    const Case cases[] = {
        {BubbleType::Bomb, 5, 2, 5, 7, BulletSfx::Bomb},
        {BubbleType::Bomb3, 5, 2, 5, 7, BulletSfx::TriBomb},
        {BubbleType::Dynamite, 9, 4, 5, 19, BulletSfx::Dynamite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(BubbleTypeName(c.type));
        // Each case needs a fresh field. The framework has already called SetUp once and will call
        // TearDown after the last case, so tearing down first keeps the calls in pairs. The
        // recorder is replaced in between to drop the last case's counts.
        TearDown();
        hooks = FieldRecorder();
        SetUp();
        play(mixed(c.rows), 14);
        const int before = count();
        BaseBubble* b = landOn(c.type, c.row, c.col);
        // No frame has been stepped yet: the pops happen within the landing itself.
        EXPECT_EQ(count(), before - c.popped);
        EXPECT_EQ(at(c.row, c.col), nullptr);
        EXPECT_EQ(int(hooks.scores.size()), c.popped);
        for (const auto& s : hooks.scores) EXPECT_TRUE(s.exploded);
        EXPECT_EQ(hooks.soundCount(c.sound), 1);
        EXPECT_EQ(hooks.myResetShots, 1);
        EXPECT_EQ(ctl->BusyCount(), 0);
        stepSeconds(1);
        EXPECT_TRUE(gone(b));  // popped and back in the pool, never hung
    }
}

TEST_F(BulletTest, ABombFlyingIntoTheFieldPopsWhereItLands) {
    play(mixed(4));
    const int before = count();
    BaseBubble* b = fire(BubbleType::Bomb, cellWorld(3, 5));
    ASSERT_TRUE(settle(b));
    EXPECT_FALSE(b->IsHanging);
    EXPECT_EQ(hooks.myResetShots, 1);
    // The bottom row's bubble and its neighbours: two beside it and two above (and nothing below).
    EXPECT_EQ(count(), before - 5);
}

TEST_F(BulletTest, ADynamiteAtTheCeilingOnlyEndsTheTurn) {
    play({11, {"rb.......br"}});
    // Columns 2 to 8 are empty, so a shot straight up meets no bubble and reaches the ceiling.
    BaseBubble* b = fire(BubbleType::Dynamite, muzzle() + Vec2{0, 1});
    ASSERT_TRUE(stepUntil([&] { return hooks.myResetShots > 0; }, 4));
    EXPECT_EQ(count(), 4);
    EXPECT_TRUE(hooks.scores.empty());
    stepSeconds(1);
    EXPECT_TRUE(gone(b));
}

// ---------------------------------------------------------------- hammer

TEST_F(BulletTest, TheHammerKnocksItsRangeDownAfterTheBlowAsFallingCopies) {
    play(mixed(9), 14);
    const int before = count();
    BaseBubble* h = landOn(BubbleType::Hammer, 4, 5);
    EXPECT_EQ(hooks.myResetShots, 1);  // the turn ends at the landing
    EXPECT_EQ(ctl->BusyCount(), 1);    // ... the board stays busy until the blow
    EXPECT_FALSE(h->Avatar->enabled());
    EXPECT_EQ(hooks.soundCount(BulletSfx::Hammer), 1);
    // The blow falls between 0.6 s and 0.75 s after the landing: nothing has moved at the first
    // check, and all 19 are down at the second.
    stepSeconds(0.6f);
    EXPECT_EQ(count(), before);
    stepSeconds(0.15f);
    EXPECT_EQ(count(), before - 19);
    // Each bubble knocked out of the grid has one falling copy, so both counts are 19.
    EXPECT_EQ(ctl->FallingCount(), 19);
    EXPECT_EQ(ctl->BusyCount(), 0);
    EXPECT_TRUE(h->IsDying());
    EXPECT_TRUE(hooks.scores.empty());  // dropped bubbles score when their copies reach the bags
    ASSERT_TRUE(stepUntil([&] { return ctl->FallingCount() == 0; }, 8));
    EXPECT_TRUE(gone(h));
}

TEST_F(BulletTest, TheHammersBlowSkipsAStruckBubbleThatWentMeanwhile) {
    play(mixed(9), 14);
    BaseBubble* struck = at(4, 5);
    BaseBubble* h = landOn(BubbleType::Hammer, 4, 5);
    ctl->DestroyBubble(struck, true);  // gone before the blow
    ASSERT_EQ(hooks.scores.size(), 1u);
    // Counted after the struck bubble was popped, so only the other 18 of the range of 19 are
    // still to fall. The single score is from that pop, and the blow must not add a second one for
    // it.
    const int before = count();
    stepSeconds(0.8f);
    EXPECT_EQ(hooks.scores.size(), 1u);
    EXPECT_EQ(count(), before - 18);
    EXPECT_TRUE(h->IsDying());
    // The blow must release the board even when the bubble it was aimed at has gone.
    EXPECT_EQ(ctl->BusyCount(), 0);
}

TEST_F(BulletTest, AHammerAtTheCeilingPopsAndGoesBackToThePool) {
    play({11, {"rb.......br"}});
    BaseBubble* h = fire(BubbleType::Hammer, muzzle() + Vec2{0, 1});
    ASSERT_TRUE(stepUntil([&] { return hooks.myResetShots > 0; }, 4));
    // With nothing to strike there is no blow to wait for, so the board is idle as soon as the
    // turn ends.
    EXPECT_EQ(ctl->BusyCount(), 0);
    stepSeconds(1);
    EXPECT_TRUE(gone(h));
    
}

// ---------------------------------------------------------------- rainbow

TEST_F(BulletTest, TheRainbowJoinsTheColoursOfTheLevelBand) {
    struct Case {
        int level;
        char colour;
        bool pops;
    };
    // The levels sit on both sides of the band edges. Up to 25 purple is left out, from 26 it
    // joins, and from 101 blue and yellow join as well.
    const Case cases[] = {
        {25, 'r', true},  {25, 'b', false}, {25, 'y', false}, {25, 'p', false}, {25, 'c', true},
        {26, 'p', true},  {100, 'p', true}, {100, 'b', false}, {101, 'b', true}, {101, 'y', true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.colour);
        TearDown();
        hooks = FieldRecorder();
        SetUp();
        // This has to follow TearDown, which sets the level back to 0.
        Global::Level = c.level;
        // Two bubbles of the colour left and right of the empty cell (1, 4), under a row of green and orange.
        std::string row1 = "..........";
        // With the rainbow between them, the two bubbles make a group of three when their colour
        // is allowed.
        row1[3] = row1[5] = c.colour;
        play({11, {"gogogogogog", row1}});
        BaseBubble* left = at(1, 3);
        BaseBubble* rb = bullet(BubbleType::Rainbow);
        rb->transform()->setPosition(cellWorld(1, 4));
        rb->IsMoving = true;
        rb->OnTargetCollision(left);
        EXPECT_EQ(at(1, 3) == nullptr, c.pops);
        EXPECT_EQ(at(1, 5) == nullptr, c.pops);
        // The group is found through both neighbours: each bubble still scores once.
        EXPECT_EQ(int(hooks.scores.size()), c.pops ? 2 : 0);
        EXPECT_EQ(hooks.soundCount(BulletSfx::Rainbow), c.pops ? 1 : 0);
        EXPECT_EQ(hooks.myResetShots, 1);
        stepSeconds(0.6f);
        EXPECT_TRUE(rb->IsDying() || gone(rb));
        EXPECT_EQ(at(1, 4), nullptr);  // never left hanging
        // The field holds 11 bubbles in the top row and the two beside the gap, 13 in all.
        EXPECT_EQ(count(), c.pops ? 11 : 13);
        EXPECT_EQ(ctl->BusyCount(), 0);
    }
}

TEST_F(BulletTest, TheRainbowsColourBands) {
    using C = BubbleColor;
    EXPECT_EQ(BulletRainbow::ColorsForLevel(1), (std::vector<C>{C::Red, C::Orange, C::Green, C::Cyan}));
    EXPECT_EQ(BulletRainbow::ColorsForLevel(26), (std::vector<C>{C::Red, C::Orange, C::Green, C::Cyan, C::Purple}));
    // An empty list means no restriction, not that nothing matches: at level 101 even blue and
    // yellow pop in the test above.
    EXPECT_TRUE(BulletRainbow::ColorsForLevel(101).empty());
}

// ---------------------------------------------------------------- shuriken

TEST_F(BulletTest, TheShurikenCutsFourCellsStraightUpThenPops) {
    play(mixed(7), 14);
    const int before = count();
    auto* s = dynamic_cast<BulletShuriken*>(landOn(BubbleType::Shuriken, 6, 5));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(at(6, 5), nullptr);
    EXPECT_EQ(hooks.myResetShots, 1);  // the turn ends at once, the cut goes on
    EXPECT_EQ(ctl->BusyCount(), 1);
    // The cut climbs one cell at a time. After 0.25 s only the first cell above the hit one is
    // gone; after 0.95 s all four are.
    stepSeconds(0.25f);
    EXPECT_EQ(at(5, 5), nullptr);
    EXPECT_NE(at(4, 5), nullptr);
    stepSeconds(0.7f);
    for (int r = 2; r <= 6; ++r) EXPECT_EQ(at(r, 5), nullptr) << r;
    EXPECT_NE(at(1, 5), nullptr);
    EXPECT_NE(at(0, 5), nullptr);
    EXPECT_NE(at(6, 4), nullptr);
    // The hit bubble at row 6 and the four cells in rows 5 to 2 make five, while only four cutting
    // sounds are heard.
    EXPECT_EQ(count(), before - 5);
    EXPECT_EQ(hooks.soundCount(BulletSfx::Shuriken), 4);
    EXPECT_TRUE(s->IsDying());
    EXPECT_EQ(ctl->BusyCount(), 0);
    stepSeconds(1);
    EXPECT_TRUE(gone(s));
    EXPECT_FALSE(Tweens::isTweening(s->gameObject()));  // the spin ended with it
}

TEST_F(BulletTest, TheShurikenSpinsInFlightAndPopsAtTheCeiling) {
    play({11, {"rb.......br"}});
    auto* s = dynamic_cast<BulletShuriken*>(fire(BubbleType::Shuriken, muzzle() + Vec2{0, 1}));
    ASSERT_NE(s, nullptr);
    stepSeconds(0.1f);
    // In flight the spinning picture replaces the normal one, so exactly one of the two is active.
    EXPECT_TRUE(s->activeAvatar->gameObject()->activeSelf());
    EXPECT_FALSE(s->Avatar->gameObject()->activeSelf());
    // The angle is compared with one taken 0.05 s later, which shows the spin is running and not
    // just a fixed tilt.
    const float a0 = s->activeAvatar->transform()->localRotation();
    stepSeconds(0.05f);
    EXPECT_NE(s->activeAvatar->transform()->localRotation(), a0);
    ASSERT_TRUE(stepUntil([&] { return hooks.myResetShots > 0; }, 4));
    EXPECT_EQ(ctl->BusyCount(), 0);
    EXPECT_TRUE(s->IsDying());
    EXPECT_FALSE(s->activeAvatar->gameObject()->activeSelf());
    stepSeconds(1);
    EXPECT_TRUE(gone(s));
    EXPECT_FALSE(Tweens::isTweening(s->gameObject()));
}

// ---------------------------------------------------------------- lightning

TEST_F(BulletTest, TheLightBulletClearsTheRowItHitsEachBubbleOnce) {
    play(mixed(5), 14);
    BaseBubble* b = landOn(BubbleType::LightBullet, 3, 4);
    for (int c = 0; c < 10; ++c) EXPECT_EQ(at(3, c), nullptr) << c;
    EXPECT_NE(at(2, 4), nullptr);
    // Rows 2 and 4 are checked before any frame is stepped, so this shows only what the bullet
    // itself destroyed.
    EXPECT_NE(at(4, 4), nullptr);
    // Row 3 is an odd row with ten bubbles, so ten scores mean that each was destroyed once.
    EXPECT_EQ(int(hooks.scores.size()), 10);
    EXPECT_EQ(hooks.soundCount(BulletSfx::Lightning), 1);
    EXPECT_EQ(hooks.myResetShots, 1);
    EXPECT_EQ(ctl->BusyCount(), 0);
    stepSeconds(1);
    EXPECT_TRUE(gone(b));
}

TEST_F(BulletTest, ALightBulletAtTheCeilingClearsRowZero) {
    play({11, {"rbrbr.rbrbr", "gcgcgcgcgc"}, 2});
    // A gap straight above the muzzle through both rows.
    ctl->DestroyBubble(at(1, 4), true);
    // Row 1 is shifted by half a cell, so columns 4 and 5 both lie under the gap at (0, 5), and
    // both must go to open the way.
    ctl->DestroyBubble(at(1, 5), true);
    stepSeconds(0.6f);
    // The two bubbles popped to open the gap have scored already and must not count for the
    // bullet.
    hooks.scores.clear();
    BaseBubble* b = fire(BubbleType::LightBullet, Vec2{cellWorld(0, 5).x, cellWorld(0, 5).y + 1});
    ASSERT_TRUE(stepUntil([&] { return hooks.myResetShots > 0; }, 4));
    for (int c = 0; c < 11; ++c) EXPECT_EQ(at(0, c), nullptr) << c;
    // Row 0 holds ten bubbles around its gap, so ten is the least the bullet must score.
    EXPECT_GE(int(hooks.scores.size()), 10);
    stepSeconds(1);
    EXPECT_TRUE(gone(b));
}

}  // namespace
}  // namespace hp::test
