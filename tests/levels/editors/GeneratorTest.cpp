// The pattern editor and the level generator: stacking patterns, missing and
// broken patterns, the pattern number's bounds, and the hundred generated
// levels 201 to 300, written only after a question and only when all are sound.
#include <filesystem>

#include "EditorFixture.h"
#include "levels/LevelLoader.h"
#include "levels/editors/GenLevelEditor.h"
#include "levels/editors/LevelGenerator.h"
#include "levels/editors/PatternEditor.h"
#include "levels/editors/PatternStack.h"

namespace hp::test {
namespace {

using GeneratorTest = EditorTest;

// A pattern of `rows` rows of 11 columns with a bubble at the start of each row.
XMLLevel pattern(int rows, int balls = 10, std::vector<int> scores = {100, 200, 300}) {
    XMLLevel p;
    p.Rows = rows;
    p.Columns = 11;
    p.TotalBalls = balls;
    p.RatingScores = scores;
    // Exactly one tile per row, so later tests can use the tile count as the row count. Colours
    // run from 1 to 7 and start again: row 7 gets colour 1, in column 1 because the row is odd.
    for (int r = 0; r < rows; ++r) p.Tiles.push_back({13, 1 + r % 7, r, r % 2});
    return p;
}

TEST_F(GeneratorTest, PatternsOfSixFourAndFiveRowsStackToFifteenRows) {
    PatternStack s;
    ASSERT_TRUE(s.Add(3, pattern(6, 10, {1, 2, 3})));
    ASSERT_TRUE(s.Add(8, pattern(4, 20, {10, 20, 30})));
    // The refused pattern must leave no trace: the next one still starts at row 6 + 4 = 10, and
    // neither balls nor scores change.
    EXPECT_FALSE(s.Add(9, XMLLevel{}));  // no tiles: skipped
    ASSERT_TRUE(s.Add(1, pattern(5, 5)));
    EXPECT_EQ(s.rows, 15);
    EXPECT_EQ(s.columns, 11);
    // Balls and star scores are summed over the parts: 10 + 20 + 5 = 35 balls, and 1 + 10 + 100 =
    // 111 for the first star.
    EXPECT_EQ(s.totalBalls, 35);
    EXPECT_EQ(s.ratingScores, (std::array<int, 3>{111, 222, 333}));
    ASSERT_EQ(s.parts.size(), 3u);
    EXPECT_EQ(s.parts[1].offset, 6);
    EXPECT_EQ(s.parts[2].offset, 10);
    ASSERT_EQ(s.tiles.size(), 15u);
    // X is the row. The first pattern supplies tiles 0 to 5, so tile 6 is row 0 of the second
    // pattern moved down by its offset of 6.
    EXPECT_EQ(s.tiles[6].X, 6);   // the second pattern's first tile
    EXPECT_EQ(s.tiles[10].X, 10);  // the third pattern's first tile
    EXPECT_EQ(s.ToLevel().Rows, 15);
    // A stack never grows past the board's 200 rows.
    PatternStack tall;
    // Six patterns of 30 rows make 180. The seventh would reach 210, so it is refused whole rather
    // than cut, and so are the ones after it.
    for (int i = 0; i < 10; ++i) tall.Add(i, pattern(30));
    EXPECT_EQ(tall.rows, 180);
}

TEST_F(GeneratorTest, TheGeneratorShowsTheStackWithItsOffsetsAndSkipsMissingPatterns) {
    writePattern(1, pattern(6));
    writePattern(3, pattern(5));  // pattern 2 is missing
    Global::Level = 9;
    auto* g = open<GenLevelEditor>("GenLevelEditor");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->currentLevel, 9);
    EXPECT_EQ(g->numPattern, 2);
    EXPECT_EQ(g->inpNumPattern->text(), "2");
    // With files 1 and 3 the number starts at 2, which would leave pattern 3 out of the draw.
    // Raising it to 3 brings in pattern 3 and also the missing pattern 2.
    g->numPattern = 3;
    g->inpNumPatternGenRandom->SetNumber(6);
    g->genLevel();
    const PatternStack& s = g->lastStack;
    EXPECT_FALSE(s.parts.empty());
    int expectedRows = 0;
    // The drawn order is not fixed here, so the offsets are recomputed from the parts found.
    // Patterns 1, 3, 1 would give offsets 0, 6 and 11 and a total of 17 rows.
    for (const PatternStack::Part& p : s.parts) {
        EXPECT_TRUE(p.pattern == 1 || p.pattern == 3) << p.pattern;
        EXPECT_EQ(p.offset, expectedRows);
        expectedRows += p.pattern == 1 ? 6 : 5;
    }
    EXPECT_EQ(g->rows, expectedRows);
    EXPECT_EQ(g->listTiles.size() > 0, true);
    EXPECT_EQ(g->PaintedTiles().size(), size_t(expectedRows));
    // Each part brings a third star score of 300, so the sum also shows that skipped patterns add
    // nothing.
    EXPECT_EQ(g->ratingScores[2], int(s.parts.size()) * 300);
    EXPECT_EQ(g->totalBalls, 90) << "the ball budget is not summed by genLevel";
    // Six draws were asked for; a draw of the missing pattern is dropped, which can make the stack
    // shorter but not longer.
    EXPECT_LE(s.parts.size(), 6u);
}

TEST_F(GeneratorTest, ABrokenPatternGivesAMessageAndNoLevel) {
    std::filesystem::create_directories(content.path() / "Patterns");
    // The document is cut off in the middle of an element. Unlike a missing file, which is
    // skipped, an unreadable one stops the generation.
    TempFolder::write((content.path() / "Patterns" / "Pattern1.xml").string(), "<Level><Rows>2");
    auto* g = open<GenLevelEditor>("GenLevelEditor");
    // With a single pattern number to draw from, every draw hits the broken file.
    g->numPattern = 1;
    g->inpNumPatternGenRandom->SetNumber(3);
    g->genLevel();
    ASSERT_TRUE(messageShown(g));
    EXPECT_NE(g->lastMessage().find("Pattern 1 cannot be read"), std::string::npos) << g->lastMessage();
    EXPECT_TRUE(g->PaintedTiles().empty());
}

TEST_F(GeneratorTest, PatternNumbersDoNotGoBelowOne) {
    auto* g = open<GenLevelEditor>("GenLevelEditor");
    g->inpNumPatternGenRandom->SetNumber(1);
    g->OnPatternMinus();
    EXPECT_EQ(g->numPatternGenRandom, 1);
    EXPECT_EQ(g->inpNumPatternGenRandom->text(), "1");
    g->OnPatternPlus();
    EXPECT_EQ(g->numPatternGenRandom, 2);
    // A value below the bound marks the field as wrong, but the number in use stays at the last
    // good one, 2.
    g->inpNumPatternGenRandom->SetText("0");
    EXPECT_TRUE(g->inpNumPatternGenRandom->hasError());
    EXPECT_EQ(g->numPatternGenRandom, 2);

    auto* p = open<PatternEditor>("PatternEditor");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->rows, 6);
    // Six rows of 11 columns give 3 * 11 + 3 * 10 = 63 tiles, since odd rows are one shorter.
    EXPECT_EQ(p->listTiles.size(), 63u);
    EXPECT_EQ(p->btnPlay, nullptr);
    p->OnLevelMinus();
    EXPECT_EQ(p->currentLevel, 1);
    // Pattern numbers go up to 999, while the level editor's field stops at 300.
    p->inpLevel->SetNumber(999);
    EXPECT_FALSE(p->inpLevel->hasError());
    p->inpLevel->SetNumber(1000);
    EXPECT_TRUE(p->inpLevel->hasError());
}

TEST_F(GeneratorTest, ThePatternEditorSavesAndLoadsPatternFiles) {
    auto* p = open<PatternEditor>("PatternEditor");
    p->inpLevel->SetNumber(23);
    for (size_t i = 0; i < 3; ++i) p->inpRatings[i]->SetNumber(int(i + 1) * 50);
    p->SelectBall(p->editorBalls.at("Brick0"));
    tap(tileCentre(p, 5, 4));
    p->SaveLevel();
    ASSERT_TRUE(runUntil([&] { return !p->IsSaving(); }, 2));
    EXPECT_EQ(p->lastMessage(), "Level23 saved successfully!");
    const auto saved = XMLLevel::Load(content.path() / "Patterns" / "Pattern23.xml");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Rows, 6);
    EXPECT_EQ(saved->Tiles, (std::vector<XMLTile>{{2, 0, 5, 4}}));
    // The message says "Level23", but the document belongs in Patterns/ only; a level of the same
    // number must not appear.
    EXPECT_FALSE(std::filesystem::exists(levelPath(23)));

    auto* again = open<PatternEditor>("PatternEditor");
    again->CoLoadLevelData(23);
    EXPECT_EQ(again->PaintedTiles(), saved->Tiles);
}

TEST_F(GeneratorTest, AHundredGeneratedLevelsAreWrittenAfterAskingAndAllLoadAndValidate) {
    // Rows range from 3 to 6 and balls from 4 to 6; pattern 21, for example, has 4 rows and 4
    // balls. The bounds checked below are built from these extremes.
    for (int k = 21; k <= 40; ++k) writePattern(k, pattern(3 + k % 4, 4 + k % 3));
    // One level of the target range exists beforehand, so the test can see that nothing is
    // overwritten while the question is open.
    writeLevel(250, pattern(2));
    const std::string before = TempFolder::read(levelPath(250).string());
    auto* g = open<GenLevelEditor>("GenLevelEditor");
    g->gen100Level();
    EXPECT_NE(g->lastMessage().find("100 generated levels"), std::string::npos) << g->lastMessage();
    EXPECT_EQ(TempFolder::read(levelPath(250).string()), before) << "written before the answer";
    pressYes(g);
    step(2);
    EXPECT_EQ(g->lastMessage(), "100 levels written: Level201 to Level300.");
    EXPECT_EQ(g->numPattern, 20);
    for (int level = 201; level <= 300; ++level) {
        const LevelLoader::Result r = LevelLoader::ForLevel(level);
        ASSERT_TRUE(r.ok()) << r.error;
        // The bounds correspond to stacks of five to eight patterns: at least 5 * 3 = 15 rows and
        // 20 balls, at most 8 * 6 = 48 rows.
        EXPECT_GE(r.level->Rows, 5 * 3);
        EXPECT_LE(r.level->Rows, 8 * 6);
        EXPECT_GE(r.level->TotalBalls, 5 * 4);
        EXPECT_EQ(r.level->Tiles.size(), size_t(r.level->Rows));
    }
    EXPECT_FALSE(std::filesystem::exists(levelPath(200)));
    EXPECT_FALSE(std::filesystem::exists(levelPath(1)));
    for (const auto& f : std::filesystem::directory_iterator(content.path() / "Levels"))
        EXPECT_EQ(f.path().extension(), ".xml") << "a temporary file was left: " << f.path();
}

TEST_F(GeneratorTest, NoPatternsOrABrokenOneWriteNothing) {
    LevelGenerator::Batch none = LevelGenerator::WriteHundred();
    EXPECT_EQ(none.written, 0);
    EXPECT_NE(none.error.find("no patterns 21 to 40"), std::string::npos) << none.error;

    for (int k = 21; k <= 40; ++k) writePattern(k, pattern(4));
    XMLLevel bad = pattern(4);
    // Row 1 is odd and has columns 0 to 9, so column 10 does not exist although the pattern is 11
    // wide.
    bad.Tiles.push_back({13, 2, 1, 10});  // outside its odd row
    writePattern(33, bad);
    LevelGenerator::Batch broken = LevelGenerator::WriteHundred();
    EXPECT_EQ(broken.written, 0);
    EXPECT_NE(broken.error.find("Pattern 33 is broken"), std::string::npos) << broken.error;

    writePattern(33, pattern(4, 10, {0, 0, 0}));  // sound, but the levels would have no star scores
    // All twenty patterns need zero scores, because a single scored one would give the levels that
    // use it a sum above zero.
    for (int k = 21; k <= 40; ++k) writePattern(k, pattern(4, 10, {0, 0, 0}));
    LevelGenerator::Batch unscored = LevelGenerator::WriteHundred();
    EXPECT_EQ(unscored.written, 0);
    EXPECT_NE(unscored.error.find("star scores"), std::string::npos) << unscored.error;
    // Not even the folder exists after three refused runs, so the checks come before the first
    // write.
    EXPECT_FALSE(std::filesystem::exists(content.path() / "Levels"));
}

}  // namespace
}  // namespace hp::test
