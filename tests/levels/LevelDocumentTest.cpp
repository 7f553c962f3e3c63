// Reading, writing and checking level documents.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "common/TempFolder.h"
#include "levels/LevelDocumentError.h"
#include "levels/LevelDocuments.h"
#include "levels/LevelValidator.h"
#include "levels/XMLLevel.h"
#include "platform/Log.h"

namespace hp::test {
namespace {

// The build has to define this macro as the folder that holds the fixture documents.
const std::filesystem::path kFixtures = HEXPOP_LEVEL_FIXTURES;

// The record that basic.xml and bom_crlf.xml must read back as, and the valid starting point that
// the validator cases spoil. Each tile is kind, colour, row, column. The tiles touch the grid's
// edges: column 10 is the last of an even row and column 9 the last of an odd one. Cases below
// refer to tiles by index and by number, so changing this list, its order or its validity breaks
// them.
XMLLevel BasicLevel() {
    XMLLevel l;
    l.Rows = 12;
    l.Columns = 11;
    l.TotalBalls = 30;
    l.RatingScores = std::vector<int>{1000, 2500, 4000};
    l.Tiles = {{13, 1, 0, 0}, {21, 4, 0, 10}, {7, 5, 1, 3}, {0, 0, 11, 9}};
    return l;
}

// Binary mode keeps line ends as they are on disk, so the text can be compared with ToXml byte for
// byte.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LevelReadTest, DocumentsTheFormatAllows) {
    // Namespace declarations on the root; a byte-order mark with CRLF line ends.
    for (const char* name : {"basic.xml", "bom_crlf.xml"}) {
        // Load gives an optional-like result that is empty when there is no file, hence the ASSERT
        // before it is dereferenced. Parse, used further down, returns the record itself and
        // reports trouble by throwing.
        const auto level = XMLLevel::Load(kFixtures / name);
        ASSERT_TRUE(level) << name;
        EXPECT_EQ(*level, BasicLevel()) << name;
    }
    // The same bytes built here, in case a checkout changed the fixture's line ends.
    std::string crlf = "\xEF\xBB\xBF";
    for (char ch : BasicLevel().ToXml()) {
        if (ch == '\n') crlf.push_back('\r');
        crlf.push_back(ch);
    }
    EXPECT_EQ(XMLLevel::Parse(crlf, "crlf"), BasicLevel());
}

TEST(LevelReadTest, UnknownElementsAttributesAndWhiteSpaceAreIgnored) {
    const auto level = XMLLevel::Load(kFixtures / "unknown_elements.xml");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->Rows, 5);  // not the 99 inside the unknown <Theme>
    EXPECT_EQ(level->Columns, 10);
    EXPECT_EQ(level->TotalBalls, 25);
    EXPECT_FALSE(level->RatingScores);
    // Elements of a tile in any order; a missing one stays 0.
    EXPECT_EQ(level->Tiles, (std::vector<XMLTile>{{13, 3, 2, 4}, {6, 0, 0, 0}}));
}

TEST(LevelReadTest, MissingElementsKeepTheirStartingValues) {
    const auto level = XMLLevel::Load(kFixtures / "no_ratings_empty_tiles.xml");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->Rows, 3);
    EXPECT_FALSE(level->RatingScores);
    EXPECT_TRUE(level->Tiles.empty());
    const XMLLevel bare = XMLLevel::Parse("<Level/>", "bare");
    EXPECT_EQ(bare, XMLLevel{});
    // An empty RatingScores element is not the same as a missing one: the first gives a list with
    // no entries, the second gives no list at all.
    const XMLLevel emptyScores = XMLLevel::Parse("<Level><RatingScores/></Level>", "scores");
    ASSERT_TRUE(emptyScores.RatingScores);
    EXPECT_TRUE(emptyScores.RatingScores->empty());
}

TEST(LevelReadTest, BrokenDocumentsNameTheirSourceAndPlace) {
    const struct {
        const char* file;
        // 0 stands for a line that is not pinned down; the test then only asks that the reported
        // line is above 0.
        int line;
        const char* words;
    } cases[] = {
        {"wrong_root.xml", 2, "<Stage>, not <Level>"},
        {"truncated.xml", 0, "not well-formed"},
        {"bad_number.xml", 4, "\"eleven\" of <Columns> is not a whole number"},
    };
    for (const auto& c : cases) {
        const std::filesystem::path path = kFixtures / c.file;
        try {
            XMLLevel::Load(path);
            // Reached only when Load did not throw. ADD_FAILURE marks the test as failed but lets
            // the loop go on to the remaining documents.
            ADD_FAILURE() << c.file << " was accepted";
        } catch (const LevelDocumentError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(path.string()), std::string::npos) << what;
            EXPECT_NE(what.find(c.words), std::string::npos) << what;
            EXPECT_NE(what.find("offset"), std::string::npos) << what;
            EXPECT_GT(e.line(), 0) << what;
            if (c.line) {
                EXPECT_EQ(e.line(), c.line) << what;
            }
        }
    }
}

TEST(LevelReadTest, MalformedTextsRaiseOurError) {
    const struct {
        const char* text;
        const char* words;
    } cases[] = {
        {"", "No document element"},
        {"   \n  ", "No document element"},
        {"<Level><Rows>1</Rows>", "not well-formed"},
        {"<Level/><Level/>", "more than one document element"},
        {"<x:Level xmlns:x='urn:x'/>", "<x:Level>, not <Level>"},
        {"<level/>", "not <Level>"},
        {"<Level><Rows>99999999999</Rows></Level>", "out of the range"},
        {"<Level><Rows></Rows></Level>", "not a whole number"},
        {"<Level><Tiles><Tile><X>1.5</X></Tile></Tiles></Level>", "not a whole number"},
        {"<Level><Rows>1 2</Rows></Level>", "not a whole number"},
        {"\xEF\xBB\xBF", "No document element"},
    };
    for (const auto& c : cases) {
        try {
            XMLLevel::Parse(c.text, "Levels/Level9");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const LevelDocumentError& e) {
            const std::string what = e.what();
            // Searching backwards from position 0 can match only at the very start, so this checks
            // that the message begins with the source name. Here that name is just a label given
            // to Parse, not a file that exists.
            EXPECT_EQ(what.rfind("Levels/Level9:", 0), 0u) << what;
            EXPECT_NE(what.find(c.words), std::string::npos) << "text: " << c.text << " -> " << what;
        }
    }
    // The line of a fault after CRLF line ends is the line in the source.
    try {
        XMLLevel::Parse("<Level>\r\n<Rows>1</Rows>\r\n<Columns>x</Columns>\r\n</Level>", "crlf");
        ADD_FAILURE();
    } catch (const LevelDocumentError& e) {
        EXPECT_EQ(e.line(), 3);
        EXPECT_EQ(e.column(), 1);
    }
}

TEST(LevelReadTest, MissingFilesGiveNoRecord) {
    TempFolder tmp;
    // A path with nothing there is an ordinary outcome and gives an empty result; a path that
    // exists but cannot be read as a document throws.
    EXPECT_FALSE(XMLLevel::Load(tmp.path() / "nothing.xml"));
    EXPECT_THROW(XMLLevel::Load(tmp.path()), LevelDocumentError);  // a folder is no document
}

TEST(LevelWriteTest, SaveWritesTheDeclaredFormAndRoundTrips) {
    TempFolder tmp;
    const std::filesystem::path file = tmp.path() / "Level1.xml";
    XMLLevel level = BasicLevel();
    level.Tiles.push_back({22, 1, 3, 4});
    // The lowest int is written as a subtraction because 2147483648 by itself does not fit an int.
    // Saving and loading do not limit tile values; judging them is left to LevelValidator.
    level.Tiles.push_back({-5, 2147483647, -2147483647 - 1, 0});  // any int survives
    ASSERT_TRUE(level.Save(file));
    const std::string text = ReadAll(file);
    // This pins the exact bytes of the opening: the declaration, plain newline ends and an indent
    // of two spaces, with Rows as the first element.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Level>\n  <Rows>12</Rows>\n", 0), 0u)
        << text;
    // The list and each of its entries share the element name RatingScores, one nested in the
    // other.
    EXPECT_NE(text.find("\n  <RatingScores>\n    <RatingScores>1000</RatingScores>\n"), std::string::npos);
    EXPECT_NE(text.find("\n    <Tile>\n      <ID>13</ID>\n      <Color>1</Color>\n      <X>0</X>\n      <Y>0</Y>\n"),
              std::string::npos);
    const auto back = XMLLevel::Load(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, level);
    // Equal records alone would not show a change in layout or element order, so the text written
    // from the loaded record is compared as well.
    EXPECT_EQ(back->ToXml(), text);  // the text round-trips too
    // No stray temporary file stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.path()), {}), 1);

    // Absent thresholds stay absent; an empty tile list stays empty.
    XMLLevel bare;
    // Saving goes to the same path as before, so this also shows that an existing file is replaced
    // as a whole: no RatingScores from the earlier level remain in it.
    ASSERT_TRUE(bare.Save(file));
    EXPECT_EQ(ReadAll(file).find("RatingScores"), std::string::npos);
    EXPECT_EQ(*XMLLevel::Load(file), bare);
}

TEST(LevelWriteTest, FailedSavesAreErrorsAndKeepTheOldFile) {
    TempFolder tmp;
    // Save does not create missing parent folders; it throws.
    EXPECT_THROW(BasicLevel().Save(tmp.path() / "no" / "such" / "Level1.xml"), LevelDocumentError);
    const std::filesystem::path file = tmp.path() / "Level1.xml";
    ASSERT_TRUE(BasicLevel().Save(file));
    // A folder where the temporary file would go makes the write fail.
    std::filesystem::create_directory(tmp.path() / "Level1.xml.tmp");
    XMLLevel other;
    // The blocked name is the target's name with .tmp added, so this test depends on how Save
    // names its temporary file. Under another name the save would succeed and no error would come.
    EXPECT_THROW(other.Save(file), LevelDocumentError);
    EXPECT_EQ(*XMLLevel::Load(file), BasicLevel());
}

TEST(LevelNamesTest, LevelNumbersMapToDocuments) {
    const struct {
        // Levels up to 300 use the document of their own number. Above that, documents 100 to 299
        // repeat in a cycle of 200: 100 + (level - 300) % 200. So 499 gives 100 + 199 = 299, 500
        // gives 100 + 0 = 100, and 700 gives 100 again.
        int level, document;
    } cases[] = {{1, 1}, {7, 7}, {300, 300}, {301, 101}, {499, 299}, {500, 100}, {501, 101}, {700, 100}};
    for (const auto& c : cases) {
        EXPECT_EQ(LevelDocuments::DocumentNumberForLevel(c.level), c.document) << c.level;
        EXPECT_EQ(LevelDocuments::LevelResourceName(c.level), "Levels/Level" + std::to_string(c.document));
    }
    EXPECT_EQ(LevelDocuments::PatternResourceName(23), "Patterns/Pattern23");
    // The tool path puts the resource name below a Resources folder and adds the .xml ending,
    // which resource names themselves leave out.
    EXPECT_EQ(LevelDocuments::ToolFilePath("/data", "Levels/Level7"),
              std::filesystem::path("/data/Resources/Levels/Level7.xml"));
}

TEST(LevelReadTest, ADocumentOverTheSizeCapIsRefusedBeforeParsing) {
    // Well-formed, so only the size can refuse it.
    std::string text = "<Level><Rows>3</Rows><!--";
    // The filler alone is as long as the cap, so the tags around it push the text over. It sits
    // inside a comment, which keeps the document well-formed at any length.
    text.append(XMLLevel::MaxDocumentBytes, 'x');
    text += "--></Level>";
    try {
        XMLLevel::Parse(text, "big.xml");
        FAIL() << "a document over the cap was read";
    } catch (const LevelDocumentError& e) {
        EXPECT_NE(std::string(e.what()).find("big.xml"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("at most"), std::string::npos) << e.what();
    }
    test::TempFolder tmp;
    const auto file = tmp.path() / "big.xml";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(file, std::ios::binary) << text;
    EXPECT_THROW(XMLLevel::Load(file), LevelDocumentError);
    // This store answers every name with the oversized text, so the third way in, through
    // resources, meets the same cap as Parse and Load.
    const LevelResources::Store store = [&](std::string_view) -> std::optional<std::string> { return text; };
    EXPECT_THROW(XMLLevel::LoadFromResources("Levels/Level1", store), LevelDocumentError);
    // Just under the cap still parses.
    text.resize(XMLLevel::MaxDocumentBytes - 20);
    text += "--></Level>";
    EXPECT_EQ(XMLLevel::Parse(text, "big.xml").Rows, 3);
}

TEST(LevelValidatorTest, SoundLevelsHaveNoProblems) {
    EXPECT_TRUE(LevelValidator::Validate(BasicLevel()).empty());
    auto level = XMLLevel::Load(kFixtures / "basic.xml");
    ASSERT_TRUE(level);
    EXPECT_TRUE(LevelValidator::Validate(*level).empty());
}

TEST(LevelValidatorTest, EachFaultIsReportedClearly) {
    const struct {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing. Each one
        // puts a single fault into the level it is given.
        void (*spoil)(XMLLevel&);
        const char* words;
    } cases[] = {
        {"no columns", [](XMLLevel& l) { l.Columns = 0; }, "Columns is 0"},
        {"too wide", [](XMLLevel& l) { l.Columns = 5000; }, "Columns is 5000"},
        {"negative rows", [](XMLLevel& l) { l.Rows = -1; }, "Rows is -1"},
        {"negative balls", [](XMLLevel& l) { l.TotalBalls = -3; }, "TotalBalls is -3"},
        {"no thresholds", [](XMLLevel& l) { l.RatingScores.reset(); }, "RatingScores is missing"},
        {"two thresholds", [](XMLLevel& l) { l.RatingScores = std::vector<int>{1, 2}; }, "holds 2 thresholds"},
        {"unknown kind", [](XMLLevel& l) { l.Tiles[0].ID = 99; }, "tile 1 (row 0, column 0): kind 99 is no bubble kind"},
        {"bullet kind", [](XMLLevel& l) { l.Tiles[1].ID = 15; }, "kind 15 (Hammer) is not a bubble of the field"},
        {"colourless", [](XMLLevel& l) { l.Tiles[0].Color = 0; }, "colour 0 is not one of the colours 1 to 7"},
        {"odd row end", [](XMLLevel& l) { l.Tiles.push_back({13, 1, 1, 10}); }, "tile 5 (row 1, column 10) is outside"},
        {"below the rows", [](XMLLevel& l) { l.Tiles.push_back({13, 1, 200, 0}); }, "is outside the grid"},
        {"left of the grid", [](XMLLevel& l) { l.Tiles.push_back({13, 1, 4, -1}); }, "is outside the grid"},
        {"same cell", [](XMLLevel& l) { l.Tiles.push_back({2, 0, 1, 3}); }, "tile 5 (row 1, column 3) takes the cell of tile 3"},
        // Levels that could never end, or whose numbers break the arithmetic.
        {"no balls", [](XMLLevel& l) { l.TotalBalls = 0; }, "TotalBalls is 0; a level has 1 to 999 balls"},
        {"too many balls", [](XMLLevel& l) { l.TotalBalls = 1000; }, "TotalBalls is 1000"},
        {"no rows", [](XMLLevel& l) { l.Rows = 0; }, "Rows is 0"},
        {"too tall", [](XMLLevel& l) { l.Rows = 201; }, "Rows is 201"},
        {"empty field", [](XMLLevel& l) { l.Tiles.clear(); }, "Tiles is empty"},
        {"zero threshold", [](XMLLevel& l) { l.RatingScores = std::vector<int>{0, 2500, 4000}; }, "above 0"},
        {"negative threshold", [](XMLLevel& l) { l.RatingScores = std::vector<int>{100, 200, -5}; }, "above 0"},
        {"falling thresholds", [](XMLLevel& l) { l.RatingScores = std::vector<int>{3000, 2500, 4000}; }, "must rise"},
        // The odd-row tile of the basic level once overflowed the row width here.
        {"lowest columns", [](XMLLevel& l) { l.Columns = INT32_MIN; }, "Columns is -2147483648"},
        {"highest rows", [](XMLLevel& l) { l.Rows = INT32_MAX; }, "Rows is 2147483647"},
        {"farthest tile", [](XMLLevel& l) { l.Tiles.push_back({13, 1, INT32_MAX, INT32_MIN}); }, "is outside the grid"},
    };
    for (const auto& c : cases) {
        // Every case starts from a fresh valid level, so faults do not pile up from one case to
        // the next.
        XMLLevel level = BasicLevel();
        c.spoil(level);
        const auto problems = LevelValidator::Validate(level);
        // Exactly one problem is allowed. With Columns at 0 no tile could fit, yet only the column
        // count may be reported and not each tile as well. The ASSERT also protects the
        // problems[0] below from an empty list.
        ASSERT_EQ(problems.size(), 1u) << c.what;
        EXPECT_NE(problems[0].find(c.words), std::string::npos) << c.what << ": " << problems[0];
    }
    // A plain Bubble ignores its stored colour; warp bubbles store 1 but get a random one.
    XMLLevel level = BasicLevel();
    // The fifth tile takes a free cell inside the grid: row 5 is odd and ends at column 9, so
    // column 5 fits.
    level.Tiles.push_back({22, 1, 5, 5});
    EXPECT_TRUE(LevelValidator::Validate(level).empty());
}

}  // namespace
}  // namespace hp::test
