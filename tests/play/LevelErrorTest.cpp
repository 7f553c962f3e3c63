// A level document that cannot be played shows the level screen's error panel
// with the reason, never a crash, and its button leads back.
#include "FlowFixture.h"

#include "ui/LevelErrorPopup.h"

namespace hp::test {
namespace {

// One table row drives one run of the test below. The text goes to the screen as a real file, and
// only a fragment of the reason is compared, so the wording around it can change without touching
// the table.
struct BadDocument {
    // Becomes the suffix of the generated test's name, so it has to be unique in the table and
    // hold only letters, digits or underscores.
    const char* name;
    const char* text;        // null: no such file
    const char* reasonPart;  // a piece of the message shown
};

// Joins the level screen's fixture with the table: the fixture gives `flow`, `press` and
// `switches`, the parameter interface gives `GetParam()`.
class BadLevelFile : public GameControllerTest, public ::testing::WithParamInterface<BadDocument> {};

// Goes through the whole failure path: the file is opened, the panel shows, one outcome with an
// error is reported, nothing is playing, and the panel's button asks for the map scene.
TEST_P(BadLevelFile, ShowsTheMessageAndTheWayBack) {
    const BadDocument& c = GetParam();
    // A null text writes nothing and passes a path in the test's folder that has no file behind
    // it, which is how the "missing" row differs from an unreadable one.
    Global::LevelFile = c.text ? writeFile("level.xml", c.text) : (dir / "missing.xml").string();
    std::vector<GameController::Outcome> outcomes;
    // Hooked up before `open`, so an outcome reported while the screen is still being opened is
    // counted too.
    GameController::onOutcome = [&](const GameController::Outcome& o) { outcomes.push_back(o); };
    open(1, false);
    step(30);
    LevelErrorPopup* panel = flow->gameUI->levelErrorPopup;
    ASSERT_TRUE(panel->isVisible());
    EXPECT_NE(flow->levelError.find(c.reasonPart), std::string::npos) << flow->levelError;
    // Fatal, because the next line indexes the first entry; the exact count also catches a failure
    // that is reported twice.
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].error.empty());
    EXPECT_FALSE(flow->IsLevelPlaying());
    press(panel, panel->btnBack);
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0], "Scenes/MapLevel");
}

// The first four rows fail as documents. The later ones are well-formed and mostly alter one thing
// in a small level: a tile at Y 40 with only 3 rows, tile ID 77, 0 balls, an empty tile list, the
// lowest 32-bit integer as column count, star scores 3, 2, 1 that fall, or no star scores. A new
// row should likewise break one rule only, so that its reason is unambiguous.
INSTANTIATE_TEST_SUITE_P(
    Table, BadLevelFile,
    ::testing::Values(
        BadDocument{"missing", nullptr, "does not exist"},
        BadDocument{"notXml", "this is not a level", "line 1, column"},
        BadDocument{"cutShort", "<Level><Rows>3</Rows><Columns>11", "not a level document"},
        BadDocument{"otherRoot", "<Map><Rows>3</Rows></Map>", "not a level document"},
        BadDocument{"tileOutside",
                    "<Level><Rows>3</Rows><Columns>11</Columns><TotalBalls>5</TotalBalls><RatingScores>"
                    "<RatingScores>1</RatingScores><RatingScores>2</RatingScores><RatingScores>3</RatingScores>"
                    "</RatingScores><Tiles><Tile><ID>13</ID><Color>1</Color><X>0</X><Y>40</Y></Tile></Tiles></Level>",
                    "cannot be played"},
        BadDocument{"unknownKind",
                    "<Level><Rows>3</Rows><Columns>11</Columns><TotalBalls>5</TotalBalls><RatingScores>"
                    "<RatingScores>1</RatingScores><RatingScores>2</RatingScores><RatingScores>3</RatingScores>"
                    "</RatingScores><Tiles><Tile><ID>77</ID><Color>1</Color><X>0</X><Y>1</Y></Tile></Tiles></Level>",
                    "cannot be played"},
        BadDocument{"noBalls",
                    "<Level><Rows>3</Rows><Columns>11</Columns><TotalBalls>0</TotalBalls><RatingScores>"
                    "<RatingScores>1</RatingScores><RatingScores>2</RatingScores><RatingScores>3</RatingScores>"
                    "</RatingScores><Tiles><Tile><ID>13</ID><Color>1</Color><X>0</X><Y>1</Y></Tile></Tiles></Level>",
                    "TotalBalls is 0"},
        BadDocument{"emptyField",
                    "<Level><Rows>3</Rows><Columns>11</Columns><TotalBalls>5</TotalBalls><RatingScores>"
                    "<RatingScores>1</RatingScores><RatingScores>2</RatingScores><RatingScores>3</RatingScores>"
                    "</RatingScores><Tiles></Tiles></Level>",
                    "Tiles is empty"},
        BadDocument{"lowestColumns",
                    "<Level><Rows>3</Rows><Columns>-2147483648</Columns><TotalBalls>5</TotalBalls><RatingScores>"
                    "<RatingScores>1</RatingScores><RatingScores>2</RatingScores><RatingScores>3</RatingScores>"
                    "</RatingScores><Tiles><Tile><ID>13</ID><Color>1</Color><X>1</X><Y>1</Y></Tile></Tiles></Level>",
                    "Columns is -2147483648"},
        BadDocument{"fallingStars",
                    "<Level><Rows>3</Rows><Columns>11</Columns><TotalBalls>5</TotalBalls><RatingScores>"
                    "<RatingScores>3</RatingScores><RatingScores>2</RatingScores><RatingScores>1</RatingScores>"
                    "</RatingScores><Tiles><Tile><ID>13</ID><Color>1</Color><X>0</X><Y>1</Y></Tile></Tiles></Level>",
                    "must rise"},
        BadDocument{"noStars",
                    "<Level><Rows>3</Rows><Columns>11</Columns><TotalBalls>5</TotalBalls><Tiles><Tile><ID>13</ID>"
                    "<Color>1</Color><X>0</X><Y>1</Y></Tile></Tiles></Level>",
                    "cannot be played"}),
    [](const auto& info) { return std::string(info.param.name); });

// Sets up neither a level file nor a document for level 31, so the reason has to name the level
// that was asked for.
TEST_F(GameControllerTest, ALevelWithoutADocumentSaysSo) {
    open(31, false);
    step(30);
    EXPECT_TRUE(flow->gameUI->levelErrorPopup->isVisible());
    EXPECT_NE(flow->levelError.find("Level 31"), std::string::npos) << flow->levelError;
}

TEST_F(GameControllerTest, ADamagedLevelResourceSaysSo) {
    // Well-formed XML whose row count is no number: the fault lies in a field's value, not in the
    // markup.
    documents["Levels/Level5"] = "<Level><Rows>x</Rows></Level>";
    open(5, false);
    step(30);
    EXPECT_TRUE(flow->gameUI->levelErrorPopup->isVisible());
    EXPECT_NE(flow->levelError.find("damaged"), std::string::npos) << flow->levelError;
    // Level 5 was asked for, so a start that saved too early would show here as something other
    // than 1.
    EXPECT_EQ(data->Player.CurrentLevel, 1) << "nothing is saved for a level that did not start";
}

// Plays the file to a win rather than only opening it, so whatever a victory would store has had
// its chance before the progress is compared.
TEST_F(GameControllerTest, ADesignersFilePlaysWithoutTouchingTheProgress) {
    Global::LevelFile = writeFile("mine.xml", LevelFromRows({"rr"}, 5).ToXml());
    open(1);
    shootBest();
    ASSERT_TRUE(runUntil([&] { return flow->gameUI->victoryPopup->isVisible(); }, 20));
    EXPECT_EQ(data->Player.CurrentLevel, 1);
    EXPECT_EQ(data->Player.BestScores[0], 0);
}

}  // namespace
}  // namespace hp::test
