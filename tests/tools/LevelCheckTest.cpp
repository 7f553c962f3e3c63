// The level checker: a broken document fails the check naming the level and
// the cell; a level the bot cannot win fails it too; the bot's result lines are
// read back as they are printed.
#include <gtest/gtest.h>

#include <sstream>

#include "LevelCheck.h"
#include "common/TempFolder.h"

namespace hp {
namespace {

// A small sound level: two full rows of two colours, room for many balls.
XMLLevel smallLevel(int balls) {
    XMLLevel level;
    level.Rows = 8;
    level.Columns = 11;
    level.TotalBalls = balls;
    level.RatingScores = std::vector<int>{100, 200, 300};
    // Row 0 gets 11 tiles and row 1 gets 10, so the list holds 21 and a tile pushed afterwards is
    // number 22, as the bad-tile messages expect. Colours run in pairs: row 0 starts 1, 1, 2, 2
    // and row 1 starts 2, 2, 1, 1.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < (r ? 10 : 11); ++c) level.Tiles.push_back(XMLTile{13, 1 + (c / 2 + r) % 2, r, c});
    return level;
}

// A content folder for one check. The constructor makes the Levels subfolder, so put can save
// straight into it under the name the checker looks for, such as Level2.xml.
struct Folder {
    test::TempFolder temp;
    Folder() { std::filesystem::create_directories(temp.path() / "Levels"); }
    void put(int number, const XMLLevel& level) {
        level.Save(temp.path() / "Levels" / ("Level" + std::to_string(number) + ".xml"));
    }
    // Checks levels 1 to the given number and no patterns. The game path and the seeds are left
    // alone; the test that lets the bot play fills them in itself.
    LevelCheck::Options options(int levels) const {
        LevelCheck::Options o;
        o.content = temp.path();
        o.from = 1;
        o.to = levels;
        o.patterns = 0;
        return o;
    }
};

TEST(LevelCheck, BadTilesFailNamingTheLevelAndTheCell) {
    // A tile is written as kind, colour, row, column. Each case breaks one rule: row 3 is odd and
    // has only columns 0 to 9, so column 10 is outside, and row 0, column 4 already belongs to the
    // fifth tile, counted from 1.
    struct Case {
        XMLTile tile;
        std::string message;
    } cases[] = {
        {{13, 2, 3, 10}, "Level 2: tile 22 (row 3, column 10) is outside the grid"},
        {{13, 9, 4, 5}, "Level 2: tile 22 (row 4, column 5): colour 9 is not one of the colours 1 to 7"},
        {{15, 0, 5, 2}, "Level 2: tile 22 (row 5, column 2): kind 15 (Hammer) is not a bubble of the field"},
        {{13, 1, 0, 4}, "Level 2: tile 22 (row 0, column 4) takes the cell of tile 5"},
    };
    for (const Case& c : cases) {
        Folder f;
        f.put(1, smallLevel(40));
        XMLLevel bad = smallLevel(40);
        bad.Tiles.push_back(c.tile);
        f.put(2, bad);
        f.put(3, smallLevel(40));
        std::ostringstream out;
        EXPECT_EQ(LevelCheck::Run(f.options(3), out), 1) << c.message;
        EXPECT_NE(out.str().find(c.message), std::string::npos) << out.str();
        // The sound levels on both sides of the bad one must not be mentioned, so a fault is
        // pinned to its own level.
        EXPECT_EQ(out.str().find("Level 1"), std::string::npos) << out.str();
        EXPECT_EQ(out.str().find("Level 3"), std::string::npos) << out.str();
    }
}

TEST(LevelCheck, MissingBrokenAndUnplayableDocumentsFail) {
    Folder f;
    f.put(1, smallLevel(40));
    // The Level element is never closed, so this document is broken as XML, not merely wrong in
    // its values.
    test::TempFolder::write((f.temp.path() / "Levels" / "Level2.xml").string(), "<Level><Rows>3</Rows>");
    XMLLevel noStars = smallLevel(40);
    // Star scores must rise; these are the usual three turned round.
    noStars.RatingScores = std::vector<int>{300, 200, 100};
    f.put(3, noStars);
    std::ostringstream out;
    // The range runs to 4 although no fourth file was put, which gives the missing document. All
    // three faults are expected from one run, so the check must go on after a failure.
    EXPECT_EQ(LevelCheck::Run(f.options(4), out), 1);
    const std::string text = out.str();
    EXPECT_NE(text.find("Level 2: "), std::string::npos) << text;
    EXPECT_NE(text.find("Level 3: RatingScores are 300, 200, 100"), std::string::npos) << text;
    EXPECT_NE(text.find("Level 4: there is no document"), std::string::npos) << text;
}

TEST(LevelCheck, PatternsNeedElevenColumnsAndEvenRows) {
    Folder f;
    f.put(1, smallLevel(40));
    std::filesystem::create_directories(f.temp.path() / "Patterns");
    XMLLevel field = smallLevel(40);
    // A pattern is only a field: it carries no balls and no star scores, and Pattern 1 must pass
    // without them.
    field.TotalBalls = 0;
    field.RatingScores.reset();
    field.Rows = 4;
    field.Save(f.temp.path() / "Patterns" / "Pattern1.xml");
    // The second file differs from the first only in its row count, 5 instead of 4, so the failure
    // can come from nothing else.
    field.Rows = 5;
    field.Save(f.temp.path() / "Patterns" / "Pattern2.xml");
    LevelCheck::Options o = f.options(1);
    o.patterns = 2;
    std::ostringstream out;
    EXPECT_EQ(LevelCheck::Run(o, out), 1);
    EXPECT_EQ(out.str().find("Pattern 1"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Pattern 2: Rows is 5"), std::string::npos) << out.str();
}

TEST(LevelCheck, ReadsTheBotsResultLines) {
    LevelCheck::Game g;
    ASSERT_TRUE(LevelCheck::ParseResult(
        "level 12: won, score 8450, stars 3, balls left 2, shots 19, 41.5 s budget 21", g));
    EXPECT_EQ(g.level, 12);
    EXPECT_TRUE(g.won);
    EXPECT_EQ(g.score, 8450);
    EXPECT_EQ(g.stars, 3);
    EXPECT_EQ(g.ballsLeft, 2);
    EXPECT_EQ(g.shots, 19);
    EXPECT_EQ(g.budget, 21);
    LevelCheck::Game lost;
    ASSERT_TRUE(LevelCheck::ParseResult("level 3: lost, score 100, stars 0, balls left 0, shots 5, 9.0 s budget 5", lost));
    EXPECT_FALSE(lost.won);
    // An error line has no score or shots; the text after "error: " is kept as it stands.
    LevelCheck::Game err;
    ASSERT_TRUE(LevelCheck::ParseResult("level 7: error: Tiles is empty", err));
    EXPECT_EQ(err.error, "Tiles is empty");
    // Other output of the game is refused by the return value, so a caller can tell it from a
    // result.
    LevelCheck::Game none;
    EXPECT_FALSE(LevelCheck::ParseResult("hexpop: starting", none));
}

// The bot plays through the real game: a level it wins passes, one ball for a full field never does.
TEST(LevelCheck, FailsOnALevelTheBotNeverWins) {
    Folder f;
    f.put(1, smallLevel(60));
    XMLLevel hopeless = smallLevel(1);
    // Fills rows 2 to 7 with 63 more tiles, 84 in all, against a single ball.
    for (int r = 2; r < 8; ++r)
        for (int c = 0; c < (r % 2 ? 10 : 11); ++c) hopeless.Tiles.push_back(XMLTile{13, 1 + (c + r) % 4, r, c});
    f.put(2, hopeless);
    LevelCheck::Options o = f.options(2);
    o.game = HEXPOP_GAME_PATH;
    // Two seeds mean two games a level, which is where the 2 in "0/2" and "2/2" comes from.
    o.seeds = {1, 2};
    std::ostringstream out;
    EXPECT_EQ(LevelCheck::Run(o, out), 1) << out.str();
    EXPECT_NE(out.str().find("the bot never won 1 level(s): 2"), std::string::npos) << out.str();
    // The quick form stops at a level's first win and plays every seed of a level it cannot win.
    LevelCheck::Options quick = o;
    quick.quick = true;
    std::ostringstream q;
    EXPECT_EQ(LevelCheck::Run(quick, q), 1) << q.str();
    // One win in one game: the second seed was not played after the first had won.
    EXPECT_NE(q.str().find("    1   1/1 "), std::string::npos) << q.str();
    EXPECT_NE(q.str().find("    2   0/2 "), std::string::npos) << q.str();
    // Leaves the hopeless level out of the range, so the same folder now passes. The quick form
    // was set on a copy, so both seeds are played here.
    o.to = 1;
    std::ostringstream good;
    EXPECT_EQ(LevelCheck::Run(o, good), 0) << good.str();
    EXPECT_NE(good.str().find("    1   2/2 "), std::string::npos) << good.str();
}

}  // namespace
}  // namespace hp
