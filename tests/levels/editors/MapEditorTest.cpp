// The level editor: its start, palette, painting with the mouse, number
// fields, saving and loading level documents in the content folder.
#include <filesystem>

#include "EditorFixture.h"
#include "board/BubbleMatrix.h"
#include "field/BubbleController.h"
#include "levels/LevelLoader.h"

namespace hp::test {
namespace {

using MapEditorTest = EditorTest;

TEST_F(MapEditorTest, StartsWithEighteenRowsOfElevenOnTheHexGrid) {
    MapEditor* e = open("MapEditor");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->rows, 18);
    EXPECT_EQ(e->columns, 11);
    EXPECT_EQ(e->currentLevel, 1);
    EXPECT_EQ(e->totalBalls, 90);
    EXPECT_EQ(e->ratingScores, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(e->inpRows->text(), "18");
    EXPECT_EQ(e->inpTotalBalls->text(), "90");
    ASSERT_EQ(e->listTiles.size(), 189u);  // 9 rows of 11 and 9 of 10
    // Layout order: row by row, left to right; odd rows one shorter and shifted by half a cell.
    EXPECT_EQ(e->listTiles[10]->Data.X, 0);
    // Row 0 fills indexes 0 to 10, so index 11 is the first tile of row 1. In a tile's data X is
    // the row and Y the column.
    EXPECT_EQ(e->listTiles[11]->Data.X, 1);
    EXPECT_EQ(e->listTiles[11]->Data.Y, 0);
    // The last column exists in even rows only; for row 1, TileAt answers null instead of a
    // neighbouring tile.
    EXPECT_EQ(e->TileAt(1, 10), nullptr);
    const Vec2 a = tileCentre(e, 0, 0), b = tileCentre(e, 0, 1), c = tileCentre(e, 1, 0), d = tileCentre(e, 2, 0);
    // The cell size is measured on the screen rather than assumed, so the checks below hold at
    // whatever scale the grid is drawn.
    const float cell = b.x - a.x;
    EXPECT_GT(cell, 20);
    EXPECT_NEAR(c.x - a.x, cell / 2, 0.5f);
    // Screen y grows upwards, so row 1 has the smaller y. Rows lie a full cell apart, not packed
    // closer as in a tight hexagonal grid.
    EXPECT_NEAR(a.y - c.y, cell, 0.5f);
    EXPECT_NEAR(d.x, a.x, 0.5f);
    for (EditorTile* t : e->listTiles) EXPECT_TRUE(t->isEmpty());
}

TEST_F(MapEditorTest, PaletteHoldsEveryFieldKindInOrder) {
    MapEditor* e = open("MapEditor");
    std::vector<std::string> want;
    for (int c = 1; c <= 7; ++c) want.push_back("Color" + std::to_string(c));
    for (int c = 1; c <= 7; ++c) want.push_back("ColorIce" + std::to_string(c));
    want.push_back("Warp1");
    for (const char* k : {"Target", "MagicBrick", "Brick", "Lightning", "RainbowFlower", "Ice", "Iron", "Bubble",
                          "BombH", "BombH3", "Plus3", "Fire"})
        want.push_back(std::string(k) + "0");
    std::vector<std::string> got;
    // The key is the kind's name followed by the colour number, and kinds without a colour end in
    // 0, as in "Brick0".
    for (EditorBall* b : e->palette) got.push_back(MapEditor::GetEditorBallKey(int(b->ID), int(b->Color)));
    EXPECT_EQ(got, want);
    // Equal sizes mean that no two palette entries share a key: 7 colours, 7 iced colours, one
    // warp and 12 colourless kinds make 27.
    EXPECT_EQ(e->editorBalls.size(), want.size());
    for (EditorBall* b : e->palette) EXPECT_NE(b->Avatar->sprite, nullptr) << "no picture for " << b->gameObject()->name();
    EXPECT_TRUE(e->editorBalls.at("ColorIce3")->ice->gameObject()->activeSelf());
    EXPECT_TRUE(e->editorBalls.at("Warp1")->symbol->gameObject()->activeSelf());
    EXPECT_FALSE(e->editorBalls.at("Color3")->ice->gameObject()->activeSelf());

    // The palette is wider than the screen: dragging it sideways brings the last kinds into reach.
    GameObject* fire = e->editorBalls.at("Fire0")->gameObject();
    EXPECT_GT(centre(fire).x, 720);
    const Vec2 start = centre(e->editorBalls.at("Color5")->gameObject());
    drag({start, start + Vec2{-100, 0}, start + Vec2{-300, 0}, start + Vec2{-500, 0}});
    // The frames let the scrolling come to rest, because the tap below aims at a position measured
    // once.
    step(30);
    ASSERT_LT(centre(fire).x, 720);
    // Tapping the entry, instead of calling SelectBall, shows that it can really be reached after
    // the scroll.
    tap(centre(fire));
    EXPECT_EQ(e->CurrentEditorBall, e->editorBalls.at("Fire0"));
}

TEST_F(MapEditorTest, ClickAndDragPaintAndAPressOnTheSameKindClears) {
    MapEditor* e = open("MapEditor");
    tap(centre(e->editorBalls.at("Color2")->gameObject()));
    ASSERT_EQ(e->CurrentEditorBall, e->editorBalls.at("Color2"));
    EXPECT_TRUE(e->CurrentEditorBall->isSelected());

    tap(tileCentre(e, 0, 0));
    EXPECT_EQ(e->TileAt(0, 0)->Data.ID, 13);
    // Kind 13 is the plain colour bubble, and its colour number is the digit in the palette key:
    // Color2 is stored as ID 13, Color 2.
    EXPECT_EQ(e->TileAt(0, 0)->Data.Color, 2);

    // A stroke along row 2 paints every tile it crosses, once.
    drag({tileCentre(e, 2, 0), tileCentre(e, 2, 1), tileCentre(e, 2, 2), tileCentre(e, 2, 3)});
    for (int c = 0; c < 4; ++c) EXPECT_EQ(e->TileAt(2, c)->Data.ID, 13) << c;
    EXPECT_TRUE(e->TileAt(2, 4)->isEmpty());
    EXPECT_FALSE(e->IsSpawning);

    // Pressing a tile of the selected kind clears it; coming back over it in the stroke paints it again.
    drag({tileCentre(e, 0, 0), tileCentre(e, 0, 1), tileCentre(e, 0, 0)});
    EXPECT_FALSE(e->TileAt(0, 0)->isEmpty());
    EXPECT_EQ(e->TileAt(0, 1)->Data.Color, 2);

    // Another entry repaints, the ice and warp marks follow the kind.
    e->SelectBall(e->editorBalls.at("ColorIce5"));
    // The tile held a plain Color2 from the stroke. A different kind replaces it in one tap, with
    // no clearing in between: 13 with colour 2 becomes 21 with colour 5.
    tap(tileCentre(e, 2, 0));
    EXPECT_EQ(e->TileAt(2, 0)->Data.ID, 21);
    EXPECT_EQ(e->TileAt(2, 0)->Data.Color, 5);
    EXPECT_TRUE(e->TileAt(2, 0)->ice->gameObject()->activeSelf());
    e->SelectBall(e->editorBalls.at("Warp1"));
    tap(tileCentre(e, 2, 0));
    // A tile keeps its ice and symbol objects across repaints, so painting a warp has to switch
    // the ice mark off as well as the symbol on.
    EXPECT_FALSE(e->TileAt(2, 0)->ice->gameObject()->activeSelf());
    EXPECT_TRUE(e->TileAt(2, 0)->symbol->gameObject()->activeSelf());
    EXPECT_TRUE(e->dirty);
}

TEST_F(MapEditorTest, ATallGridScrollsByItsStripOrByDraggingWithNothingSelected) {
    MapEditor* e = open("MapEditor");
    e->inpRows->SetNumber(40);
    // Setting the number changes the field and the stored row count; the tiles are rebuilt only by
    // this call, which typing followed by Enter triggers too.
    e->ApplyGridSize();
    const float bottom = 8;
    EXPECT_LT(tileCentre(e, 35, 0).y, bottom) << "row 35 should start out of sight";
    const Vec2 strip = centre(GameObject::find("ScrollStrip"));
    // The drag goes upwards by 900 in three moves, and the content follows the pointer, which
    // lifts the low rows into view.
    drag({strip, strip + Vec2{0, 300}, strip + Vec2{0, 600}, strip + Vec2{0, 900}});
    step(30);
    // The position has to be read again after the scroll; it also serves as the reference for the
    // scroll back below.
    const Vec2 cell = tileCentre(e, 35, 0);
    ASSERT_GT(cell.y, bottom);
    e->SelectBall(e->editorBalls.at("Color6"));
    tap(cell);
    EXPECT_EQ(e->TileAt(35, 0)->Data.Color, 6);
    // With the palette put down, a drag over the tiles scrolls back instead of painting.
    e->SelectBall(nullptr);
    const Vec2 from = tileCentre(e, 30, 4);
    drag({from, from + Vec2{0, -200}, from + Vec2{0, -400}, from + Vec2{0, -600}});
    step(30);
    // The pointer moved 600 down, but only half of that is demanded, which leaves room for the
    // part of a drag that does not scroll.
    EXPECT_LT(tileCentre(e, 35, 0).y, cell.y - 300);
    // The one painted tile is the tap on row 35, so the drag over the tiles left no bubbles
    // behind.
    EXPECT_EQ(e->PaintedTiles().size(), 1u);
}

TEST_F(MapEditorTest, NumberFieldsKeepTheirBounds) {
    MapEditor* e = open("MapEditor");
    struct Case {
        NumberField* field;
        const char* text;
        bool ok;
    };
    // The pairs sit on both sides of each limit: rows 1 to 200, columns 2 to 20, levels 1 to 300,
    // at least one ball. The order matters for the rows: 200 is the last valid entry before "x",
    // and the check after the loop expects it to be kept.
    const Case cases[] = {
        {e->inpRows, "0", false},      {e->inpRows, "201", false},     {e->inpRows, "200", true},
        {e->inpRows, "x", false},      {e->inpColumns, "1", false},    {e->inpColumns, "21", false},
        {e->inpColumns, "2", true},    {e->inpColumns, "20", true},    {e->inpLevel, "0", false},
        {e->inpLevel, "301", false},   {e->inpLevel, "300", true},     {e->inpTotalBalls, "0", false},
        {e->inpTotalBalls, "1", true}, {e->inpRatings[0], "-5", false}, {e->inpRatings[2], "12000", true},
    };
    for (const Case& c : cases) {
        c.field->SetText(c.text);
        EXPECT_EQ(c.field->hasError(), !c.ok) << c.field->gameObject()->name() << " \"" << c.text << "\"";
    }
    // A wrong value does not replace the last good size; a wrong level or ball count is "not set".
    e->inpRows->SetText("999");
    EXPECT_EQ(e->rows, 200);
    e->inpLevel->SetText("abc");
    // Rows keep their last good value, but a wrong level becomes 0, so that saving or playing
    // cannot silently use the former number.
    EXPECT_EQ(e->currentLevel, 0);
    e->inpLevel->SetNumber(1);
    e->OnLevelMinus();
    EXPECT_EQ(e->currentLevel, 1);
    e->inpTotalBalls->SetNumber(1);
    e->OnTotalBallsMinus();
    EXPECT_EQ(e->totalBalls, 1);
    e->OnTotalBallsPlus();
    EXPECT_EQ(e->inpTotalBalls->text(), "2");
}

TEST_F(MapEditorTest, TypingTheRowsResizesTheGridAndKeepsThePainting) {
    MapEditor* e = open("MapEditor");
    e->SelectBall(e->editorBalls.at("Color1"));
    tap(tileCentre(e, 0, 3));
    tap(tileCentre(e, 5, 2));
    // Typed digits replace the text of the field: 18 becomes 4, not 184.
    typeInto(e->inpRows, "4");
    EXPECT_EQ(e->rows, 4);
    // Four rows of 11 columns give 2 * 11 + 2 * 10 = 42 tiles.
    EXPECT_EQ(e->listTiles.size(), 42u);
    EXPECT_EQ(e->TileAt(0, 3)->Data.ID, 13);
    EXPECT_EQ(e->PaintedTiles().size(), 1u);  // row 5 fell off
    typeInto(e->inpColumns, "15");
    EXPECT_EQ(e->columns, 15);
    // Paintings are carried over by row and column, not by list index; index 11 was the start of
    // row 1 before and lies in row 0 now.
    EXPECT_EQ(e->TileAt(0, 3)->Data.ID, 13);
    EXPECT_NE(e->TileAt(0, 14), nullptr);
    // With 15 columns an odd row ends at column 13.
    EXPECT_EQ(e->TileAt(1, 14), nullptr);
}

TEST_F(MapEditorTest, SavingChecksTheLevelThenWritesTheDocumentAndReportsAfterThePause) {
    MapEditor* e = open("MapEditor");
    e->SelectBall(e->editorBalls.at("Color3"));
    tap(tileCentre(e, 0, 0));
    e->inpLevel->SetNumber(5);

    // Star scores still 0: refused, nothing written.
    e->SaveLevel();
    EXPECT_FALSE(e->IsSaving());
    EXPECT_NE(e->lastMessage().find("star scores"), std::string::npos) << e->lastMessage();
    EXPECT_FALSE(std::filesystem::exists(levelPath(5)));

    e->inpRatings[0]->SetNumber(500);
    // The second score lies below the first, 500 then 400, which is refused although none of them
    // is zero any more.
    e->inpRatings[1]->SetNumber(400);
    e->inpRatings[2]->SetNumber(900);
    e->SaveLevel();
    EXPECT_FALSE(e->IsSaving()) << "falling star scores must be refused";
    e->inpRatings[1]->SetNumber(700);

    // An empty field counts as no level, and this is reported even though the star scores are good
    // by now.
    e->inpLevel->SetText("");
    e->SaveLevel();
    EXPECT_EQ(e->lastMessage(), "Level not set...");

    e->inpLevel->SetNumber(5);
    e->SaveLevel();
    EXPECT_TRUE(e->IsSaving());
    // The save first waits, so at 0.3 seconds it is under way but nothing is on disk. The loop
    // below then runs until it ends, for at most two seconds.
    seconds(0.3);
    EXPECT_FALSE(std::filesystem::exists(levelPath(5))) << "written before the pause";
    ASSERT_TRUE(runUntil([&] { return !e->IsSaving(); }, 2));
    EXPECT_EQ(e->lastMessage(), "Level5 saved successfully!");
    const std::optional<XMLLevel> saved = XMLLevel::Load(levelPath(5));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Rows, 18);
    EXPECT_EQ(saved->Columns, 11);
    EXPECT_EQ(saved->TotalBalls, 90);
    EXPECT_EQ(saved->RatingScores, (std::vector<int>{500, 700, 900}));
    ASSERT_EQ(saved->Tiles.size(), 1u);
    EXPECT_EQ(saved->Tiles[0], (XMLTile{13, 3, 0, 0}));
    EXPECT_FALSE(e->dirty);

    // Saving the same level again replaces it without a question; another existing one is asked for.
    ASSERT_TRUE(messageShown(e));
    tap(e->popUp->btnOK->screenCenter());
    ASSERT_TRUE(runUntil([&] { return !e->popUp->isVisible(); }, 2));
    tap(tileCentre(e, 0, 1));
    e->SaveLevel();
    EXPECT_TRUE(e->IsSaving());
    ASSERT_TRUE(runUntil([&] { return !e->IsSaving(); }, 2));
    EXPECT_EQ(XMLLevel::Load(levelPath(5))->Tiles.size(), 2u);
    // This document was not written by the editor, so the save stops at the question and IsSaving
    // stays false until there is an answer.
    writeLevel(6, fromRows({"r"}, 11, 5));
    e->inpLevel->SetNumber(6);
    e->SaveLevel();
    EXPECT_FALSE(e->IsSaving());
    EXPECT_EQ(e->lastMessage(), "Level 6 already has a document. Replace it?");
}

TEST_F(MapEditorTest, ASaveThatCannotBeWrittenSaysSoAndLeavesTheOldDocument) {
    const XMLLevel old = fromRows({"rrbb"}, 11, 30);
    writeLevel(5, old);
    const std::string before = TempFolder::read(levelPath(5).string());
    MapEditor* e = open("MapEditor");
    e->inpLevel->SetNumber(5);
    // Rising scores of 100, 200 and 300 let the level pass its checks, so that the failure comes
    // from the writing itself.
    for (size_t i = 0; i < 3; ++i) e->inpRatings[i]->SetNumber(int(i + 1) * 100);
    e->SelectBall(e->editorBalls.at("Color1"));
    tap(tileCentre(e, 3, 3));
    // The folder refuses new files (the temporary name is taken by a folder as well, for a run as root).
    std::filesystem::create_directories(levelPath(5).string() + ".saving/x");
    // Reading and entering stay allowed, because the editor still has to find the old document in
    // order to ask about replacing it.
    std::filesystem::permissions(content.path() / "Levels", std::filesystem::perms::owner_read |
                                                                std::filesystem::perms::owner_exec);
    e->SaveLevel();
    EXPECT_EQ(e->lastMessage(), "Level 5 already has a document. Replace it?");
    EXPECT_FALSE(e->IsSaving());
    pressYes(e);
    EXPECT_TRUE(e->IsSaving());
    ASSERT_TRUE(runUntil([&] { return !e->IsSaving(); }, 2));
    // Write permission has to come back before the test ends; otherwise the temporary folder could
    // not be removed, and its destructor ignores such errors.
    std::filesystem::permissions(content.path() / "Levels", std::filesystem::perms::owner_all);
    EXPECT_EQ(e->lastMessage().rfind("Saving failed", 0), 0u) << e->lastMessage();
    EXPECT_EQ(TempFolder::read(levelPath(5).string()), before);
    // A failed save leaves the painting marked as unsaved, so the work is not taken for stored.
    EXPECT_TRUE(e->dirty);
}

TEST_F(MapEditorTest, LoadingAsksThenPaintsEveryTileByItsCellAndReportsTheOnesThatDoNotFit) {
    // The letters give six bubbles in three rows, while the document declares six rows, leaving
    // rows 3 to 5 free for the faulty tiles.
    XMLLevel lv = fromRows({"r.b", ".g", "yyy"}, 11, 42, {10, 20, 30}, 6);
    // Out of order, off the grid, twice in a cell, unknown kind, stray colours.
    std::reverse(lv.Tiles.begin(), lv.Tiles.end());
    lv.Tiles.push_back({13, 1, 1, 10});  // an odd row has 10 cells
    lv.Tiles.push_back({13, 4, 0, 0});   // the cell of the red bubble
    lv.Tiles.push_back({16, 0, 4, 4});   // a bullet kind
    lv.Tiles.push_back({13, 9, 4, 5});   // no such colour
    lv.Tiles.push_back({6, 3, 5, 5});    // iron with a colour: painted as iron
    writeLevel(7, lv);

    MapEditor* e = open("MapEditor");
    e->SelectBall(e->editorBalls.at("Color1"));
    // Row 10 will not exist in the six-row level, so this bubble must vanish with the load.
    tap(tileCentre(e, 10, 4));
    e->inpLevel->SetNumber(7);
    e->LoadCurrentLevelData();
    EXPECT_EQ(e->lastMessage(), "Load data for Level 7 ?");
    pressYes(e);
    EXPECT_EQ(e->rows, 6);
    EXPECT_EQ(e->totalBalls, 42);
    EXPECT_EQ(e->ratingScores, (std::array<int, 3>{10, 20, 30}));
    EXPECT_EQ(e->listTiles.size(), 63u);
    // The first record of a cell wins: the later one with colour 4 is dropped, and the red bubble
    // stays.
    EXPECT_EQ(e->TileAt(0, 0)->Data.Color, 1);
    EXPECT_EQ(e->TileAt(0, 2)->Data.Color, 2);
    EXPECT_EQ(e->TileAt(1, 1)->Data.Color, 4);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(e->TileAt(2, c)->Data.Color, 3);
    EXPECT_EQ(e->TileAt(5, 5)->Data.ID, 6);
    EXPECT_EQ(e->TileAt(5, 5)->Data.Color, 0);
    EXPECT_TRUE(e->TileAt(4, 4)->isEmpty());
    EXPECT_TRUE(e->TileAt(4, 5)->isEmpty());
    // Six bubbles from the letters plus the iron make seven; the other four added records are left
    // out.
    EXPECT_EQ(e->PaintedTiles().size(), 7u);
    ASSERT_TRUE(messageShown(e));
    const std::string& m = e->lastMessage();
    // The iron counts as a remark too, although it is painted: four dropped records and one
    // corrected colour make five.
    EXPECT_NE(m.find("5 remarks"), std::string::npos) << m;
    EXPECT_NE(m.find("row 1, column 10 is off the grid"), std::string::npos) << m;
    EXPECT_FALSE(e->dirty);
}

TEST_F(MapEditorTest, ADocumentWithoutTilesClearsAndABrokenOneChangesNothing) {
    // The row count is passed explicitly, since an empty list of rows would otherwise give a level
    // of 0 rows.
    writeLevel(3, fromRows({}, 9, 12, {1, 2, 3}, 4));
    std::filesystem::create_directories(content.path() / "Levels");
    TempFolder::write(levelPath(4).string(), "<Level><Rows>3</Rows><Tiles><Tile>");
    MapEditor* e = open("MapEditor");
    e->SelectBall(e->editorBalls.at("Color1"));
    tap(tileCentre(e, 0, 0));

    // Calling the load directly skips the question that LoadCurrentLevelData asks first.
    e->CoLoadLevelData(4);
    ASSERT_TRUE(messageShown(e));
    EXPECT_NE(e->lastMessage().find("cannot be loaded"), std::string::npos) << e->lastMessage();
    EXPECT_EQ(e->TileAt(0, 0)->Data.ID, 13) << "a broken document must not touch the painting";
    EXPECT_EQ(e->rows, 18);

    e->CoLoadLevelData(3);
    // A readable document without tiles is no error: its size is taken over and the former
    // painting goes.
    EXPECT_EQ(e->rows, 4);
    EXPECT_EQ(e->columns, 9);
    EXPECT_TRUE(e->PaintedTiles().empty());

    e->CoLoadLevelData(99);  // no document: an empty grid
    EXPECT_TRUE(e->PaintedTiles().empty());
}

TEST_F(MapEditorTest, APaintedAndSavedLevelIsTheFieldTheGamePlaysAndThePlayTestComesBack) {
    MapEditor* e = open("MapEditor");
    e->inpLevel->SetNumber(12);
    e->inpRows->SetNumber(8);
    e->ApplyGridSize();
    e->inpTotalBalls->SetNumber(25);
    for (size_t i = 0; i < 3; ++i) e->inpRatings[i]->SetNumber(int(i + 1) * 1000);
    const char* keys[] = {"Color1", "Color2", "Color3", "Color4", "ColorIce5", "Brick0", "Iron0", "Target0"};
    int k = 0;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < (r & 1 ? 10 : 11); ++c) {
            // Each kind is used three times in a row and the list starts again after 24 tiles.
            // Tile 41, the last, gives 41 / 3 = 13 and 13 % 8 = 5, which is Brick0.
            e->SelectBall(e->editorBalls.at(keys[(k++ / 3) % 8]));
            tap(tileCentre(e, r, c));
        }
    const std::vector<XMLTile> painted = e->PaintedTiles();
    ASSERT_EQ(painted.size(), 42u);

    e->OnPlayTestGame();  // unsaved: asks to save first
    // One yes both saves and starts the game, so the wait below has to cover the pause before
    // writing as well as the scene change.
    pressYes(e);
    ASSERT_TRUE(runUntil([&] { return SceneManager::activeSceneName() == "Game"; }, 3)) << e->lastMessage();
    step(2);
    // The game's own loader reads the same record back...
    const LevelLoader::Result r = LevelLoader::ForLevel(12);
    ASSERT_TRUE(r.ok()) << r.error;
    // The lists are compared in order too, so the document must keep the order in which
    // PaintedTiles gives them.
    EXPECT_EQ(r.level->Tiles, painted);
    EXPECT_EQ(r.level->TotalBalls, 25);
    // ... and the level screen builds it tile for tile.
    GameController* flow = GameController::instance;
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(Global::Level, 12);
    const BubbleMatrix& m = flow->bubbleController->Matrix();
    for (const XMLTile& t : painted) {
        const IMatrixBubble* b = m.GetBubble(t.X, t.Y);
        ASSERT_NE(b, nullptr) << t.X << "," << t.Y;
        EXPECT_EQ(int(b->GetType()), t.ID) << t.X << "," << t.Y;
        // Colour is compared for plain bubbles only; for other kinds, such as the iced ones, the
        // test checks just the type.
        if (t.ID == 13) {
            EXPECT_EQ(int(b->GetColor()), t.Color) << t.X << "," << t.Y;
        }
    }
    // The grid has 8 rows but only rows 0 to 3 were painted, so the field must be empty from row
    // 4.
    EXPECT_EQ(m.GetBubble(4, 0), nullptr);

    // Leaving the level comes back to the editor, on the level just played.
    flow->BackToHome();
    ASSERT_TRUE(runUntil([&] { return SceneManager::activeSceneName() == "MapEditor"; }, 3));
    step(2);
    // The editor was built anew with its scene, so it is fetched again; e points to the one from
    // before the game.
    MapEditor* back = MapEditor::Instance;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->currentLevel, 12);
    // The painting survives because it was saved: the new editor shows level 12 from its document.
    EXPECT_EQ(back->PaintedTiles(), painted);
    // The return scene is used up by coming back, so a level played later in the normal way does
    // not end in the editor.
    EXPECT_TRUE(Global::ReturnSceneAfterLevel.empty());
}

TEST_F(MapEditorTest, ThePlayTestNeedsALevel) {
    MapEditor* e = open("MapEditor");
    e->inpLevel->SetText("0");
    e->OnPlayTestGame();
    EXPECT_EQ(e->lastMessage(), "Level not set...");
    e->inpLevel->SetNumber(40);
    // Clearing the flag by hand avoids the offer to save, so the call gets as far as the check for
    // a document.
    e->dirty = false;
    e->OnPlayTestGame();  // no document yet
    // A scene change would take effect in these frames, so the check below would notice one.
    step(2);
    EXPECT_EQ(SceneManager::activeSceneName(), "MapEditor");
    EXPECT_NE(e->lastMessage().find("save it first"), std::string::npos) << e->lastMessage();
}

}  // namespace
}  // namespace hp::test
