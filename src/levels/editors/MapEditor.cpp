/*
 * Runs a grid editor for level documents. Build lays out the fields, palette and tile view from
 * top to bottom, wires the handlers and makes the first grid. SelectBall sets the entry to paint
 * with, and tiles report pointer events back to be toggled with it. The fields write rows, columns
 * and isHexGrid, while the built members describe the grid that stands; ApplyGridSize brings the
 * two together. Loading paints through SetLevelByData, saving goes through BuildRecord, StartSave
 * and the delayed CoSaveToXML, and dirty makes leaving and playing ask first.
 */
#include "levels/editors/MapEditor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>

#include "bubbles/BubbleTemplates.h"
#include "common/BubbleTypes.h"
#include "common/Global.h"
#include "board/BubbleColorHelper.h"
#include "levels/editors/EditorBall.h"
#include "levels/editors/EditorChecks.h"
#include "levels/editors/EditorFiles.h"
#include "levels/editors/EditorLayout.h"
#include "levels/editors/EditorTile.h"
#include "levels/editors/NumberField.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "ui/SimplePopup.h"
#include "ui/UIButtonSimple.h"

namespace fs = std::filesystem;

namespace hp {

namespace {

using L = EditorLayout;

// A decimal whole number, the whole text (spaces around it allowed).
std::optional<int> parseInt(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    // Blank text is no number, and leaving here also makes it valid to look at the first character
    // below.
    if (b == e) return std::nullopt;
    int v = 0;
    const char* first = text.data() + b;
    const char* last = text.data() + e;
    // from_chars takes a minus sign but no plus sign, so the plus is stepped over. A lone "+"
    // leaves an empty range, which from_chars reports as an error.
    if (*first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, last, v);
    // Numbers too large for int fail through ec, and trailing characters fail through end: "12a"
    // stops at the a and gives nothing.
    if (ec != std::errc() || end != last) return std::nullopt;
    return v;
}

// "RainbowFlower" -> "Rainbow Flower", so that long names wrap under a palette picture.
std::string spaced(std::string_view name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        // A space goes in just where a capital follows a small letter, so a run of capitals stays
        // together.
        if (i > 0 && std::isupper(static_cast<unsigned char>(name[i])) &&
            std::islower(static_cast<unsigned char>(name[i - 1])))
            out.push_back(' ');
        out.push_back(name[i]);
    }
    return out;
}

// Indexed by the BubbleColor number. A number outside 0 to 7 gives an empty name instead of
// reading past the table.
const char* colorName(int c) {
    static const char* names[] = {"None", "Red", "Blue", "Yellow", "Green", "Cyan", "Orange", "Purple"};
    return c >= 0 && c <= 7 ? names[c] : "";
}

// X of a tile is its row and Y its column, both counted from 0.
std::string cellName(const XMLTile& t) {
    return "row " + std::to_string(t.X) + ", column " + std::to_string(t.Y);
}

}  // namespace

// ====================================================================== building

GameObject* MapEditor::makeRoot() {
    // Build looks for the Canvas on its own game object, so the root returned here has to be the
    // one that carries it.
    Canvas* c = UiFactory::canvas("EditorCanvas");
    return c->gameObject();
}

std::string MapEditor::GetEditorBallKey(int type, int colorID) {
    // The kind's name followed by the colour number is the key of editorBalls. AddPaletteEntry
    // stores under it and SetLevelByData looks up with it, so both must use the same colour for a
    // kind: 0 for kinds without colour, Red for warp.
    return std::string(BubbleTypeName(static_cast<BubbleType>(type))) + std::to_string(colorID);
}

int MapEditor::MaxNumber() const { return L::maxLevel; }

std::optional<fs::path> MapEditor::DocumentFile(int number) const { return EditorFiles::LevelFile(number); }

UIButtonSimple* MapEditor::AddButton(GameObject* parent, const std::string& name, const std::string& label, int slot,
                                     float top, const GameButtonStyle& style) {
    // Slots count from 0 at the left: slot 0 starts at 8, and slot 2 at 8 plus two button widths
    // and two gaps.
    const float x = 8 + float(slot) * (L::buttonSize.x + L::buttonGap);
    RectSpec spec = RectSpec::at(Anchor::TopLeft, {x, top}, L::buttonSize);
    UIButtonSimple* b = UIButtonSimple::create(parent, name, spec, label, style);
    return b;
}

// The order matters: controls are created first, then handlers are attached, then start values are
// set, and the grid comes last because it needs the palette, the size values and a laid-out view.
void MapEditor::Build() {
    Instance = this;
    cellSize = L::cellSize;
    hexGrid = L::hexGrid;
    canvas = gameObject()->getComponent<Canvas>();
    GameObject* root = gameObject();

    Image* bg = UiFactory::image(root, "Background", RectSpec::stretch(), L::background);
    bg->useGradient = true;
    // The top colour is given as a ratio to the base colour: with a base channel of 0.2 and a
    // wanted 0.3 the factor is 1.5. The background colour must therefore have no zero channel.
    bg->gradientTop = {L::backgroundTop.r / L::background.r, L::backgroundTop.g / L::background.g,
                       L::backgroundTop.b / L::background.b, 1};
    bg->raycastTarget = false;

    // Title bar.
    Image* bar = UiFactory::image(root, "TitleBar", L::titleBar, L::panel);
    bar->raycastTarget = false;
    Text* title = UiFactory::text(bar->gameObject(), "Title", L::title, Title(), L::titleSize, L::textColor);
    title->bold = true;
    btnBack = UIButtonSimple::create(bar->gameObject(), "Back", L::backButton, "Back", L::button);
    btnBack->onPress.addListener([this] { OnBack(); });
    // Runs before the number fields, the palette and the grid exist, so an override can add to the
    // bar but not use them.
    BuildTitleBarExtra(bar->gameObject());

    // Row A: number, balls, rows, columns.
    inpLevel = NumberField::create(root, "Level", NumberCaption(), L::levelX, L::fieldRowA, L::levelW, true);
    inpTotalBalls = NumberField::create(root, "TotalBalls", "Balls", L::ballsX, L::fieldRowA, L::ballsW, true);
    inpRows = NumberField::create(root, "Rows", "Rows", L::rowsX, L::fieldRowA, L::rowsW, false);
    inpColumns = NumberField::create(root, "Columns", "Columns", L::columnsX, L::fieldRowA, L::columnsW, false);
    // Row B: the star scores and the hex switch.
    const char* starNames[3] = {"1 star", "2 stars", "3 stars"};
    for (int i = 0; i < 3; ++i)
        inpRatings[size_t(i)] = NumberField::create(root, "Rating" + std::to_string(i + 1), starNames[i], L::starX[i],
                                                    L::fieldRowB, L::starW, false);
    btnHex = UIButtonSimple::create(root, "HexGrid", L::hexToggle, "", L::stepButton);
    btnHex->label->fontSize = 26;

    // Buttons.
    btnLoad = AddButton(root, "Load", "Load", 0, L::buttonRowY, L::button);
    btnSave = AddButton(root, "Save", "Save", 1, L::buttonRowY, L::saveButton);
    btnReset = AddButton(root, "Reset", "Clear", 2, L::buttonRowY, L::dangerButton);
    // btnPlay is created just for screens that can play a level, which is why its handler is
    // attached behind a null check further down.
    if (HasPlayTest()) btnPlay = AddButton(root, "Play", "Play", 3, L::buttonRowY, L::playButton);

    // A derived screen may put a row of its own here. The palette, status line and tile view are
    // all placed from paletteTop, so they move down together by the returned height.
    const float extra = BuildExtraRow(root);

    // Palette.
    const float paletteTop = L::paletteTop - extra;
    ballScroll = UiFactory::scrollView(root, "BallScroll", RectSpec::row(1, paletteTop, L::paletteHeight, 8), 0,
                                       L::paletteBack);
    ballScroll->horizontal = true;
    ballScroll->vertical = false;
    gridBalls = ballScroll->content;
    // Anchored and pivoted at the top left, so entries are placed with x to the right and negative
    // y downwards, and the content starts at its first entry.
    gridBalls->setAnchors({0, 1}, {0, 1});
    gridBalls->setPivot({0, 1});
    gridBalls->setAnchoredPosition({0, 0});
    hiddenField = GameObject::create("HiddenField", &root->transform());
    hiddenField->setActive(false);

    const float statusTop = paletteTop - L::paletteHeight;
    txtStatus = UiFactory::text(root, "Status", RectSpec::row(1, statusTop, L::statusHeight, 14), "", L::statusSize,
                                L::captionColor, Text::HAlign::Left);

    // Tile view with its drag strip.
    const float viewTop = -statusTop + L::statusHeight;
    tileScroll = UiFactory::scrollView(root, "TileScroll",
                                       RectSpec::stretch(L::tileViewInset, L::tileViewBottom,
                                                         L::tileViewInset + L::scrollStripWidth, viewTop),
                                       0, L::panel);
    tileScroll->movement = ScrollView::Movement::Clamped;
    spawnField = tileScroll->content;
    // The strip stretches with the screen height. With a height of 1000, a bottom inset of 20 and
    // a top inset of 540 it is 440 high and its centre is 260 below the middle, so it runs from 20
    // to 460 above the bottom, level with the tile view.
    Image* strip = UiFactory::image(root, "ScrollStrip",
                                    RectSpec{{1, 0}, {1, 1}, {1, 0.5f}, {-L::tileViewInset, (L::tileViewBottom - viewTop) * 0.5f},
                                             {L::scrollStripWidth - 4, -(L::tileViewBottom + viewTop)}},
                                    L::scrollStrip, Image::Shape::RoundedRect);
    strip->cornerRadius = 12;
    UiFactory::text(strip->gameObject(), "Arrows", RectSpec::stretch(), "\u25B2\n\n\u2195\n\n\u25BC", 22,
                    L::captionColor)
        ->wrap = false;
    // The strip scrolls the view however the palette is set.
    struct Strip : Component, BeginDragHandler, DragHandler, EndDragHandler {
        // Assigned right after the component is added; the handlers use it without a null check.
        ScrollView* view = nullptr;
        void onBeginDrag(PointerEventData& e) override { view->onBeginDrag(e); }
        void onDrag(PointerEventData& e) override { view->onDrag(e); }
        void onEndDrag(PointerEventData& e) override { view->onEndDrag(e); }
    };
    strip->gameObject()->addComponent<Strip>()->view = tileScroll;

    popUp = SimplePopup::create(root, "PopUp");
    if (popUp->txtContent) popUp->txtContent->fontSize = L::messageSize;

    // Start values.
    const bool backFromPlay = !Global::ReturnSceneAfterLevel.empty() && Global::ReturnSceneAfterLevel == SceneName();
    Global::ReturnSceneAfterLevel.clear();
    rows = StartRows();
    columns = 11;
    currentLevel = StartLevel();
    // The level that was played wins over the screen's usual start level, brought into the range
    // this screen accepts.
    if (backFromPlay) currentLevel = std::clamp(Global::Level, 1, MaxNumber());
    totalBalls = 90;
    isHexGrid = hexGrid;

    inpRows->onChanged = [this](const std::string& t) { OnRowsChanged(t); };
    inpColumns->onChanged = [this](const std::string& t) { OnColumnsChanged(t); };
    inpLevel->onChanged = [this](const std::string& t) { OnLevelSelected(t); };
    inpTotalBalls->onChanged = [this](const std::string& t) { OnTotalBallsChanged(t); };
    inpRatings[0]->onChanged = [this](const std::string& t) { OnRatingChanged1(t); };
    inpRatings[1]->onChanged = [this](const std::string& t) { OnRatingChanged2(t); };
    inpRatings[2]->onChanged = [this](const std::string& t) { OnRatingChanged3(t); };
    // Typing changes just the wanted size; the grid is rebuilt on commit. Otherwise typing 12
    // could first shrink the grid for the 1 and lose painted tiles.
    inpRows->onCommit = [this] { ApplyGridSize(); };
    inpColumns->onCommit = [this] { ApplyGridSize(); };
    inpLevel->minus->onPress.addListener([this] { OnLevelMinus(); });
    inpLevel->plus->onPress.addListener([this] { OnLevelPlus(); });
    inpTotalBalls->minus->onPress.addListener([this] { OnTotalBallsMinus(); });
    inpTotalBalls->plus->onPress.addListener([this] { OnTotalBallsPlus(); });
    // The current state is read when the button is pressed, so each press asks for the opposite
    // one.
    btnHex->onPress.addListener([this] { OnHexGridToggled(!isHexGrid); });
    btnLoad->onPress.addListener([this] { LoadCurrentLevelData(); });
    btnSave->onPress.addListener([this] { SaveLevel(); });
    btnReset->onPress.addListener([this] {
        Ask("Clear the whole grid?", [this] {
            SetUpTileMap();
            dirty = true;
        });
    });
    if (btnPlay) btnPlay->onPress.addListener([this] { OnPlayTestGame(); });

    inpRows->SetNumber(rows);
    inpColumns->SetNumber(columns);
    inpLevel->SetNumber(currentLevel);
    inpTotalBalls->SetNumber(totalBalls);
    ratingScores = {0, 0, 0};
    for (size_t i = 0; i < 3; ++i) inpRatings[i]->SetNumber(ratingScores[i]);
    btnHex->setLabel(isHexGrid ? "Hex rows: on" : "Hex rows: off");

    // The listener holds this object, so onDestroy has to remove it.
    inputListener_ = Input::addListener(Canvas::kInputPriority + 1000, [this](const InputEvent& e) { return HandleInput(e); });

    // The palette must be complete before a document is painted, because SetLevelByData looks its
    // entries up and expects to find them.
    GetBallData();
    // A derived screen's hook: fields, handlers and palette are ready, but no tile has been made
    // yet.
    OnStarted();
    canvas->updateLayout();
    SetUpTileMap();
    // The change handlers mark the document as changed; start values are not an edit, so the mark
    // is taken off again.
    dirty = false;
    // Loads without asking, as the fresh grid holds nothing that could be lost.
    if (backFromPlay) CoLoadLevelData(currentLevel);
    // After a return from play the text set by the load is kept, so a remark or failure stays
    // readable.
    SetStatus(backFromPlay ? txtStatus->text() : "Pick a kind in the palette, then click or drag over the grid.");
}

void MapEditor::onDestroy() {
    if (inputListener_ >= 0) Input::removeListener(inputListener_);
    inputListener_ = -1;
    // Another editor may already have put itself into Instance during its Build; that one must not
    // be cleared.
    if (Instance == this) Instance = nullptr;
}

// True tells the caller that the event was used. Pointer events are watched but passed on with
// false, so buttons and tiles still get them.
bool MapEditor::HandleInput(const InputEvent& e) {
    if (e.type == InputType::PointerDown) {
        // A press outside the field that has the keyboard finishes typing.
        if (NumberField* f = NumberField::Focused(); f && !f->ContainsScreenPoint(e.position)) f->Unfocus();
        return false;
    }
    if (e.type == InputType::PointerUp) {
        // Ends the stroke for releases outside the grid as well, where no tile gets the event;
        // otherwise moving back over the tiles would go on painting.
        IsSpawning = false;
        return false;
    }
    if (e.type != InputType::KeyDown) return false;
    // A field with the keyboard gets the key before Back is looked at, so Back does not leave the
    // screen while a number is being typed.
    if (NumberField* f = NumberField::Focused()) return f->HandleKey(e);
    // With a pop-up open, Back is left to others, so it cannot start leaving behind a question.
    if (e.key == Key::Back && !(popUp && popUp->isVisible())) {
        OnBack();
        return true;
    }
    return false;
}

// ====================================================================== palette

EditorBall* MapEditor::AddPaletteEntry(int index, int type, const std::string& name, const std::string& picture,
                                       int color) {
    // There are two rows: indexes below paletteRowLength fill the upper one from the left and all
    // others go to the lower one. With a length of 14, index 13 would end the upper row and index
    // 14 start the lower.
    const int row = index < L::paletteRowLength ? 0 : 1;
    const int col = row == 0 ? index : index - L::paletteRowLength;
    const Vec2 pos{L::paletteGap + float(col) * (L::paletteEntry.x + L::paletteGap),
                   -(L::paletteGap + float(row) * (L::paletteEntry.y + L::paletteGap))};
    Image* back = UiFactory::panel(gridBalls->gameObject(), "Entry", RectSpec::at(Anchor::TopLeft, pos, L::paletteEntry),
                                   Color::rgb8(255, 255, 255, 30), 14);
    GameObject* o = back->gameObject();
    auto* ball = o->addComponent<EditorBall>();
    ball->editor = this;
    ball->selected = UiFactory::panel(o, "Selected", RectSpec::stretch(), Color::rgb8(255, 200, 60, 70), 14, 4,
                                      L::paletteSelected);
    // The highlight, the pictures and the marks let the pointer through, so that a click reaches
    // the panel that carries the EditorBall.
    ball->selected->raycastTarget = false;
    ball->selected->gameObject()->setActive(false);
    const RectSpec pic = RectSpec::at(Anchor::Top, {0, -4}, {L::palettePicture, L::palettePicture});
    ball->Avatar = UiFactory::image(o, "Avatar", pic, Color::white());
    ball->Avatar->raycastTarget = false;
    ball->ice = UiFactory::image(o, "Ice", pic, Color::white());
    ball->ice->sprite = Resources::loadTexture("Pictures/ice_cover");
    ball->ice->raycastTarget = false;
    // Ice and warp marks start hidden; GetBallData turns them on for the entries that need them.
    ball->ice->gameObject()->setActive(false);
    ball->symbol = UiFactory::image(o, "Symbol", pic, Color::white());
    ball->symbol->sprite = Resources::loadTexture("Pictures/warp_overlay");
    ball->symbol->raycastTarget = false;
    ball->symbol->gameObject()->setActive(false);
    ball->txtName = UiFactory::text(o, "Name", RectSpec::stretch(2, 2, 2, L::palettePicture + 2), "",
                                    L::paletteLabelSize, L::textColor);
    ball->txtName->wrap = true;
    ball->txtName->lineSpacing = 0.9f;
    ball->SetUp(static_cast<BubbleType>(type), spaced(name), Resources::loadTexture(picture),
                static_cast<BubbleColor>(color));
    // The map serves lookups by kind and colour, while palette keeps the entries in display order.
    editorBalls[GetEditorBallKey(type, color)] = ball;
    palette.push_back(ball);
    return ball;
}

// Entries are numbered in the order they are added: colours take 0 to 6, ice colours 7 to 13, warp
// 14, and the kinds without colour follow from 15.
void MapEditor::GetBallData() {
    int index = 0;
    for (int c = 1; c <= 7; ++c)
        AddPaletteEntry(index++, int(BubbleType::Color), colorName(c),
                        BubbleColorHelper::PictureName(static_cast<BubbleColor>(c)), c);
    for (int c = 1; c <= 7; ++c)
        AddPaletteEntry(index++, int(BubbleType::ColorIce), colorName(c),
                        BubbleColorHelper::PictureName(static_cast<BubbleColor>(c)), c)
            ->setIce();
    // Warp is stored under Red, and SetLevelByData uses that same colour to find it whatever
    // colour a document gives.
    AddPaletteEntry(index++, int(BubbleType::Warp), "Warp", BubbleColorHelper::PictureName(BubbleColor::Red),
                    int(BubbleColor::Red))
        ->showSymbol();
    // SetLevelByData accepts the kinds 0 to Fire and looks them up without a test for absence, so
    // this loop has to cover that range. It also needs the enum values between Target and Fire to
    // be consecutive.
    for (int t = int(BubbleType::Target); t <= int(BubbleType::Fire); ++t)
        AddPaletteEntry(index++, t, std::string(BubbleTypeName(static_cast<BubbleType>(t))),
                        std::string(BubbleTemplates::PictureForType(static_cast<BubbleType>(t))), 0);
    const int perRow = L::paletteRowLength;
    // One gap leads, and one follows each entry, so the content width is the gap plus a full row
    // of entry-and-gap pairs. The height is that of two rows.
    gridBalls->setSizeDelta({L::paletteGap + float(perRow) * (L::paletteEntry.x + L::paletteGap),
                             L::paletteGap + 2 * (L::paletteEntry.y + L::paletteGap)});
}

void MapEditor::SelectBall(EditorBall* ball) {
    // The old entry is deselected first, so picking the same one again leaves it selected. Null
    // ends painting, after which tiles pass their drags to the scroll view.
    if (CurrentEditorBall) CurrentEditorBall->OnDeselected();
    if (!ball) {
        CurrentEditorBall = nullptr;
        SetStatus("Nothing selected: dragging over the grid scrolls it.");
        return;
    }
    CurrentEditorBall = ball;
    {
        ball->OnSelected();
        // The colour comes first and the kind after it: colour 2 of the ice kind reads "Blue ice
        // ball". Warp and the kinds without colour replace the text altogether.
        std::string what = std::string(colorName(int(ball->Color)));
        if (ball->ID == BubbleType::Color) what += " ball";
        else if (ball->ID == BubbleType::ColorIce) what += " ice ball";
        else if (ball->ID == BubbleType::Warp) what = "Warp ball";
        else what = spaced(BubbleTypeName(ball->ID));
        SetStatus("Painting with " + what + ": click or drag; a tile of it clears.");
    }
}

// ====================================================================== fields

void MapEditor::OnRowsChanged(const std::string& text) {
    const auto v = parseInt(text);
    const bool ok = v && *v >= L::minRows && *v <= L::maxRows;
    // Bad text keeps the last good value, so the grid can still be built while the field is
    // marked. The document is marked as changed later, when ApplyGridSize really rebuilds.
    if (ok) rows = *v;
    inpRows->SetError(!ok);
}

void MapEditor::OnColumnsChanged(const std::string& text) {
    const auto v = parseInt(text);
    const bool ok = v && *v >= L::minColumns && *v <= L::maxColumns;
    if (ok) columns = *v;
    inpColumns->SetError(!ok);
}

void MapEditor::OnLevelSelected(const std::string& text) {
    const auto v = parseInt(text);
    const bool ok = v && *v >= 1 && *v <= MaxNumber();
    // Loading, saving and playing all refuse a number below 1, so a bad text cannot act on the
    // number that was there before. The number is not part of the record, which is why dirty stays
    // untouched.
    currentLevel = ok ? *v : 0;  // 0: not set
    inpLevel->SetError(!ok);
}

void MapEditor::OnTotalBallsChanged(const std::string& text) {
    const auto v = parseInt(text);
    const bool ok = v && *v >= L::minBalls && *v <= L::maxBalls;
    // Unlike the grid size, an unusable ball count becomes 0 instead of keeping the old value, so
    // the record does not silently carry a number that the field no longer shows.
    totalBalls = ok ? *v : 0;
    inpTotalBalls->SetError(!ok);
    dirty = true;
}

// Takes the changed score and then marks all three fields again, since a new first score can put
// the second in or out of order.
void MapEditor::OnRatingChanged(int index, const std::string& text) {
    const auto v = parseInt(text);
    const bool ok = v && *v >= 0 && *v <= L::maxScore;
    ratingScores[size_t(index)] = ok ? *v : 0;
    ratingValid_[size_t(index)] = ok;
    // A score below the one before it is marked too (saving refuses it).
    for (size_t i = 0; i < 3; ++i) {
        if (!inpRatings[i]) continue;
        // Compares neighbours alone: with 500, 300 and 400 the second is marked because 300 is
        // below 500, but the third is not because 400 is above 300. A score of 0 is not marked for
        // its order.
        const bool falls = i > 0 && ratingScores[i] > 0 && ratingScores[i] < ratingScores[i - 1];
        inpRatings[i]->SetError(!ratingValid_[i] || falls);
    }
    dirty = true;
}

void MapEditor::OnHexGridToggled(bool value) {
    isHexGrid = value;
    if (btnHex) btnHex->setLabel(isHexGrid ? "Hex rows: on" : "Hex rows: off");
    // ApplyGridSize writes its own status text, so the warning about full odd rows has to come
    // after it to stay visible.
    ApplyGridSize();
    if (!isHexGrid)
        SetStatus("Odd rows now hold a full row: the game's grid has one cell fewer there.", true);
}

void MapEditor::OnLevelPlus() {
    // The clamp also leads out of the unset state: from 0, both plus and minus arrive at 1.
    currentLevel = std::clamp(currentLevel + 1, 1, MaxNumber());
    inpLevel->SetNumber(currentLevel);
}

void MapEditor::OnLevelMinus() {
    currentLevel = std::clamp(currentLevel - 1, 1, MaxNumber());
    inpLevel->SetNumber(currentLevel);
}

void MapEditor::OnTotalBallsPlus() {
    // An unset count of 0 is brought back into the allowed range by the same clamp.
    totalBalls = std::clamp(totalBalls + 1, L::minBalls, L::maxBalls);
    inpTotalBalls->SetNumber(totalBalls);
}

void MapEditor::OnTotalBallsMinus() {
    totalBalls = std::clamp(totalBalls - 1, L::minBalls, L::maxBalls);
    inpTotalBalls->SetNumber(totalBalls);
}

// ====================================================================== grid

int MapEditor::RowWidth(int row) const { return (isHexGrid && (row & 1)) ? columns - 1 : columns; }

// Finds the largest whole cell size at which the columns and half a spare one fit the view. A
// width of 608 with 11 columns gives 600 / 11.5, rounded down to 52, which is then held between
// minCellSize and cellSize. Without a width, cellSize is used.
float MapEditor::FittedCellSize() const {
    float width = 0;
    if (tileScroll) {
        auto* rt = tileScroll->gameObject()->getComponent<RectTransform>();
        // The view's size is read right below, so its layout is brought up to date first.
        rt->applyLayoutUpwards();
        width = rt->size().x;
    }
    const float fit = width > 0 ? std::floor((width - 8) / (float(columns) + 0.5f)) : float(cellSize);
    return std::clamp(fit, float(L::minCellSize), float(cellSize));
}

// Hands out a cell from the pool or makes one when the pool is empty. The caller has to empty,
// place and size it, because a new cell still shows its picture, ice and warp images and a reused
// one keeps its old position.
EditorTile* MapEditor::TakeTile() {
    if (!freeTiles_.empty()) {
        EditorTile* t = freeTiles_.back();
        freeTiles_.pop_back();
        t->gameObject()->setActive(true);
        return t;
    }
    Image* back = UiFactory::image(spawnField->gameObject(), "Tile", RectSpec::at(Anchor::Top, {0, 0}, {50, 50}),
                                   L::tileEmpty, Image::Shape::Ellipse);
    back->borderWidth = 2;
    back->borderColor = L::tileEmptyBorder;
    GameObject* o = back->gameObject();
    auto* tile = o->addComponent<EditorTile>();
    tile->editor = this;
    tile->back = back;
    const RectSpec pic = RectSpec::stretch();
    tile->avatar = UiFactory::image(o, "Avatar", pic, Color::white());
    // The back image takes the pointer for the whole cell; pictures lying on it must not catch the
    // events meant for its EditorTile.
    tile->avatar->raycastTarget = false;
    tile->ice = UiFactory::image(o, "Ice", pic, Color::white());
    tile->ice->sprite = Resources::loadTexture("Pictures/ice_cover");
    tile->ice->raycastTarget = false;
    tile->symbol = UiFactory::image(o, "Symbol", pic, Color::white());
    tile->symbol->sprite = Resources::loadTexture("Pictures/warp_overlay");
    tile->symbol->raycastTarget = false;
    return tile;
}

// Discards the painting and lays out an empty grid for the current rows, columns and hex setting.
// Callers that want to keep the tiles must copy them first, as ApplyGridSize does.
void MapEditor::SetUpTileMap() {
    for (EditorTile* t : listTiles) {
        // Cells go back to the pool emptied and with isTouch off, so no stroke state or picture
        // reaches their next use.
        t->SetTileValue(nullptr);
        t->isTouch = false;
        t->gameObject()->setActive(false);
        freeTiles_.push_back(t);
    }
    listTiles.clear();
    // Marks are placed by cell size and row, so those of the old grid would be wrong on the new
    // one.
    ShowStackMarks({});
    // A running stroke ends here; otherwise the new cells under a pressed pointer would be
    // painted.
    IsSpawning = false;

    const float s = FittedCellSize();
    const float picture = std::floor(s * L::tilePicture);
    // The centre of row 0, half a cell below the margin. Row r lies r cells lower, and
    // ShowStackMarks counts from the same value.
    anchorPosY = -(L::gridMargin + s * 0.5f);
    // Even column counts lean half a cell left under the layout rule; move them back to the middle.
    const float centre = (columns % 2 == 0) ? s * 0.5f : 0;
    for (int r = 0; r < rows; ++r) {
        const int width = RowWidth(r);
        for (int i = 0; i < width; ++i) {
            EditorTile* tile = TakeTile();
            tile->SetTilePos(r, i);
            tile->SetTileValue(nullptr);
            tile->isTouch = false;
            const int d = i - columns / 2;
            // With 11 columns, i - 5 puts the cells of a full row at -5 to 5 cells from the
            // middle. A shifted odd row has 10 cells, at -4.5 to 4.5, so each sits between two
            // cells of the row above.
            const float x = (isHexGrid && (r & 1)) ? s * float(d + 1) - s * 0.5f : float(d) * s;
            auto* rt = tile->back->rectTransform();
            rt->setAnchoredPosition({x + centre, anchorPosY - float(r) * s});
            rt->setSizeDelta({picture, picture});
            tile->back->color = (r & 1) ? L::tileOddRow : L::tileEmpty;
            // The order is row by row from the left, which SetLevelByData relies on to compute a
            // cell's index.
            listTiles.push_back(tile);
        }
    }
    spawnField->setSizeDelta({spawnField->sizeDelta().x, float(rows) * s + 2 * L::gridMargin});
    // Remembers the shape of the grid that now stands, since the wanted size can change in the
    // fields before the next rebuild.
    builtRows_ = rows;
    builtColumns_ = columns;
    builtHex_ = isHexGrid;
    // The content has a new height, so the layout is updated before both views are scrolled to
    // their start.
    canvas->updateLayout();
    tileScroll->setNormalizedPosition({0, 1});
    ballScroll->setNormalizedPosition({0, 1});
}

void MapEditor::ApplyGridSize() {
    // Committing a field without a change would otherwise rebuild the grid and mark the document
    // as changed for nothing.
    if (rows == builtRows_ && columns == builtColumns_ && isHexGrid == builtHex_) return;
    // Copied before the rebuild, which empties the cells. Tiles keep their row and column: going
    // from 11 to 10 columns with hex rows drops column 10 of the even rows and column 9 of the odd
    // ones.
    const std::vector<XMLTile> keep = PaintedTiles();
    const PaintReport r = SetLevelByData(keep);
    dirty = true;
    if (r.problems.empty())
        SetStatus("The grid is now " + std::to_string(rows) + " rows by " + std::to_string(columns) + " columns.");
    else
        SetStatus(std::to_string(r.problems.size()) + " painted tile" + (r.problems.size() == 1 ? "" : "s") +
                      " fell outside the new grid.",
                  true);
}

// Searches the whole list and gives null for a place outside the grid.
EditorTile* MapEditor::TileAt(int row, int column) const {
    for (EditorTile* t : listTiles)
        if (t->Data.X == row && t->Data.Y == column) return t;
    return nullptr;
}

std::vector<XMLTile> MapEditor::PaintedTiles() const {
    std::vector<XMLTile> out;
    // The copies come in grid order, row by row, and carry their position, so they can be painted
    // again on a grid of another size.
    for (const EditorTile* t : listTiles)
        if (t->Data.ID >= 0) out.push_back(t->Data);
    return out;
}

// Replaces the whole grid with the given tiles on the current size. A tile that cannot be placed
// is skipped and reported, and the rest are still painted. The problems also hold remarks on tiles
// that were painted with an ignored colour, so painted and problems can count the same tile.
MapEditor::PaintReport MapEditor::SetLevelByData(const std::vector<XMLTile>& tiles) {
    SetUpTileMap();
    PaintReport report;
    // Row starts in listTiles, for finding a cell at once.
    std::vector<size_t> rowStart(size_t(rows) + 1, 0);
    // Adds up the row widths. With 11 columns and hex rows the starts are 0, 11, 21 and 32, so row
    // 2, column 3 is entry 21 + 3 = 24 of listTiles.
    for (int r = 0; r < rows; ++r) rowStart[size_t(r) + 1] = rowStart[size_t(r)] + size_t(RowWidth(r));
    for (const XMLTile& t : tiles) {
        std::string key;
        std::string note;
        if (t.ID >= 0 && t.ID <= int(BubbleType::Fire)) {
            // Kinds up to Fire have no colour and are stored in the palette under 0. A colour in
            // the document is remarked on but does not keep the tile out.
            key = GetEditorBallKey(t.ID, 0);
            if (t.Color != 0) note = " (its colour " + std::to_string(t.Color) + " is ignored)";
        } else if (t.ID == int(BubbleType::Color) || t.ID == int(BubbleType::ColorIce)) {
            // The palette has entries for the colours 1 to 7 alone; another number would have no
            // entry to look up.
            if (t.Color < 1 || t.Color > 7) {
                report.problems.push_back(cellName(t) + ": colour " + std::to_string(t.Color) +
                                          " is not one of the colours 1 to 7");
                continue;
            }
            key = GetEditorBallKey(t.ID, t.Color);
        } else if (t.ID == int(BubbleType::Warp)) {
            key = GetEditorBallKey(t.ID, int(BubbleColor::Red));
            if (t.Color != int(BubbleColor::Red))
                note = " (warp bubbles get their colour in the game; " + std::to_string(t.Color) + " is ignored)";
        } else {
            report.problems.push_back(cellName(t) + ": kind " + std::to_string(t.ID) + " is not in the palette");
            continue;
        }
        // The row is tested before the column, since the width depends on the row: with 11 columns
        // and hex rows, column 10 exists in row 0 but not in row 1.
        if (t.X < 0 || t.X >= rows || t.Y < 0 || t.Y >= RowWidth(t.X)) {
            report.problems.push_back(cellName(t) + " is off the grid");
            continue;
        }
        EditorTile* tile = listTiles[rowStart[size_t(t.X)] + size_t(t.Y)];
        // The grid was emptied at the start, so a filled cell means that an earlier tile of this
        // list took it.
        if (!tile->isEmpty()) {
            report.problems.push_back(cellName(t) + " is given twice; the first one is kept");
            continue;
        }
        tile->SetTileValue(editorBalls.at(key));
        ++report.painted;
        if (!note.empty()) report.problems.push_back(cellName(t) + note);
    }
    return report;
}

// ====================================================================== painting

void MapEditor::Toggle(EditorTile* tile) {
    if (!CurrentEditorBall) return;
    // The choice is made cell by cell, so one stroke can paint some cells and clear those that
    // already hold the selected kind and colour.
    tile->SetTileValue(tile->Holds(CurrentEditorBall) ? nullptr : CurrentEditorBall);
    dirty = true;
}

void MapEditor::OnTilePressed(EditorTile* tile) {
    // Set even when nothing is selected; Toggle then does nothing, and the tile's drag handlers
    // scroll the view.
    IsSpawning = true;
    Toggle(tile);
}

void MapEditor::OnTileStroked(EditorTile* tile) { Toggle(tile); }

// ====================================================================== documents

void MapEditor::LoadCurrentLevelData() {
    if (currentLevel < 1) {
        ShowMessage("Level not set...");
        return;
    }
    // The number is fixed now, so the answer loads the level named in the question whatever the
    // field holds by then.
    const int number = currentLevel;
    Ask("Load data for Level " + std::to_string(number) + " ?", [this, number] { CoLoadLevelData(number); });
}

// Runs in one go, without asking. The file is read completely before the grid is touched, so a
// failed read leaves the painting, the fields and the opened number unchanged.
void MapEditor::CoLoadLevelData(int number) {
    const std::string label = DocumentLabel(number);
    const std::optional<fs::path> path = DocumentFile(number);
    if (!path) {
        ShowMessage(label + " is not a document number.", true);
        return;
    }
    std::optional<XMLLevel> doc;
    try {
        doc = XMLLevel::Load(*path);
    } catch (const std::exception& e) {
        ShowMessage(label + " cannot be loaded; nothing was changed.\n" + e.what(), true);
        return;
    }
    // From here on this number counts as the one on the grid, even if it has no file yet, so
    // saving under it does not ask about replacing.
    openedNumber_ = number;
    if (!doc) {
        SetUpTileMap();
        dirty = false;
        SetStatus(label + " has no document yet: an empty grid (" + path->string() + ").");
        return;
    }
    std::vector<std::string> notes;
    // The document's size is brought into the range the editor can show before the tiles are
    // placed; tiles beyond it are reported as off the grid.
    const int docRows = std::clamp(doc->Rows, L::minRows, L::maxRows);
    const int docColumns = std::clamp(doc->Columns, L::minColumns, L::maxColumns);
    if (docRows != doc->Rows) notes.push_back("its " + std::to_string(doc->Rows) + " rows became " + std::to_string(docRows));
    if (docColumns != doc->Columns)
        notes.push_back("its " + std::to_string(doc->Columns) + " columns became " + std::to_string(docColumns));
    // The fields come before SetLevelByData, which builds the grid from rows and columns and not
    // from the document. The hex switch is left as it is.
    inpRows->SetNumber(docRows);
    inpColumns->SetNumber(docColumns);
    inpTotalBalls->SetNumber(doc->TotalBalls);
    if (doc->RatingScores)
        for (size_t i = 0; i < 3 && i < doc->RatingScores->size(); ++i) inpRatings[i]->SetNumber((*doc->RatingScores)[i]);
    const PaintReport report = SetLevelByData(doc->Tiles);
    for (const std::string& p : report.problems) notes.push_back(p);
    // Filling the fields can mark the document as changed, but right after loading there is
    // nothing to save.
    dirty = false;
    if (notes.empty()) {
        SetStatus(label + " loaded: " + std::to_string(report.painted) + " tiles.");
        return;
    }
    std::string msg = label + " loaded with " + std::to_string(notes.size()) + " remark" +
                      (notes.size() == 1 ? "" : "s") + ":";
    // The pop-up shows three remarks at most, and the log gets all of them. With 5 remarks the
    // message ends with "and 2 more".
    for (size_t i = 0; i < notes.size() && i < 3; ++i) msg += "\n" + notes[i];
    if (notes.size() > 3) msg += "\n(and " + std::to_string(notes.size() - 3) + " more, see the log)";
    for (const std::string& n : notes) Log::warn("editor: " + label + ": " + n);
    SetStatus(label + " loaded: " + std::to_string(report.painted) + " tiles painted, " +
                  std::to_string(notes.size()) + " remarks.",
              true);
    ShowMessage(msg, true);
}

XMLLevel MapEditor::BuildRecord() const {
    XMLLevel record;
    // Uses the built size, not the typed one, because the tiles come from the grid that stands.
    record.Rows = builtRows_;
    record.Columns = builtColumns_;
    record.TotalBalls = totalBalls;
    record.RatingScores = std::vector<int>(ratingScores.begin(), ratingScores.end());
    record.Tiles = PaintedTiles();
    return record;
}

void MapEditor::SaveLevel() { StartSave(BuildRecord(), currentLevel, nullptr); }

// Checks everything that can refuse a save before it starts the delayed write. When a question is
// needed, it returns and is called again by the answer. The function in after runs once the file
// is written, and not on a refusal or failure.
void MapEditor::StartSave(XMLLevel record, int number, std::function<void()> after) {
    // One save at a time: a second press during the delay is ignored until CoSaveToXML resets the
    // flag.
    if (saving_) return;
    if (number < 1) {
        ShowMessage("Level not set...");
        return;
    }
    if (NumberField* f = NumberField::Focused()) f->Unfocus();
    // A size typed but not yet applied is applied now. That can drop tiles, so the record made
    // from the old grid is taken again.
    if (rows != builtRows_ || columns != builtColumns_) {
        ApplyGridSize();
        record = BuildRecord();
    }
    listXMLTiles = record.Tiles;
    const std::string problem = EditorChecks::ForSaving(record);
    if (!problem.empty()) {
        ShowMessage("Cannot save " + DocumentLabel(number) + ": " + problem, true);
        return;
    }
    const std::optional<fs::path> path = DocumentFile(number);
    if (!path) {
        ShowMessage("Level not set...");
        return;
    }
    std::error_code ec;
    // With level 5 opened and the number changed to 7, an existing document 7 leads to the
    // question, while saving over 5 does not. The error code keeps exists from throwing.
    if (number != openedNumber_ && fs::exists(*path, ec)) {
        // Another document than the one on the grid: replacing it is asked for once.
        Ask(DocumentLabel(number) + " already has a document. Replace it?",
            [this, record, number, after] {
                // Setting the number first makes the second call skip the question and go on to
                // the write.
                openedNumber_ = number;
                StartSave(record, number, after);
            });
        return;
    }
    // Set before the coroutine starts, so there is no moment at which a second save could slip in.
    saving_ = true;
    SetStatus("Saving " + DocumentLabel(number) + "...");
    startCoroutine(CoSaveToXML(std::move(record), number, *path, std::move(after)));
}

// The parameters are taken by value because the coroutine goes on after StartSave has returned and
// its own variables are gone.
Co MapEditor::CoSaveToXML(XMLLevel record, int number, fs::path path, std::function<void()> after) {
    co_await wait(L::saveDelay);
    const std::string why = EditorFiles::Write(path, record);
    // Reset before the result is looked at, so a failed save can be tried again. On failure dirty
    // stays set and after is not called.
    saving_ = false;
    if (!why.empty()) {
        Log::warn("editor: saving " + path.string() + " failed: " + why);
        ShowMessage("Saving failed: " + why, true);
        SetStatus("Saving failed.", true);
        co_return;
    }
    dirty = false;
    openedNumber_ = number;
    Log::info("editor: saved " + path.string());
    SetStatus("Saved " + path.string());
    // A follow-up action takes the place of the success message; PlayLevel, for one, goes on to
    // another scene.
    if (after) {
        after();
        co_return;
    }
    ShowMessage("Level" + std::to_string(number) + " saved successfully!");
}

void MapEditor::OnPlayTestGame() {
    if (NumberField* f = NumberField::Focused()) f->Unfocus();
    if (currentLevel < 1) {
        ShowMessage("Level not set...");
        return;
    }
    const int level = currentLevel;
    // Play reads the stored document, not the grid, so unsaved changes have to be written first.
    // PlayLevel is passed as the follow-up and therefore starts just after a successful save.
    if (dirty) {
        Ask("Save the grid as Level " + std::to_string(level) + " and play it?",
            [this, level] { StartSave(BuildRecord(), level, [this, level] { PlayLevel(level); }); });
        return;
    }
    PlayLevel(level);
}

void MapEditor::PlayLevel(int level) {
    const std::optional<fs::path> path = EditorFiles::LevelFile(level);
    std::error_code ec;
    // Reached directly when nothing was changed, as with an empty grid for a level that was never
    // saved, so the file is looked for here.
    if (!path || !fs::exists(*path, ec)) {
        ShowMessage("Level " + std::to_string(level) + " has no document yet: save it first.", true);
        return;
    }
    Global::Level = level;
    Global::LevelFile.clear();
    // Tells Build, when this scene is opened again, that it comes back from play and should load
    // this level.
    Global::ReturnSceneAfterLevel = SceneName();
    SceneManager::loadScene("Game");
}

// Prefers "_Preload" where that scene is registered and falls back to "Home".
std::string MapEditor::ExitScene() { return SceneManager::hasScene("_Preload") ? "_Preload" : "Home"; }

void MapEditor::LeaveFor(const std::string& scene) {
    if (dirty) {
        // The scene name is copied into the answer, since the caller's string may be gone when the
        // button is pressed.
        Ask("Leave without saving?", [scene] { SceneManager::loadScene(scene); });
        return;
    }
    SceneManager::loadScene(scene);
}

void MapEditor::OnBack() { LeaveFor(ExitScene()); }

// ====================================================================== messages

void MapEditor::ShowMessage(const std::string& text, bool isError) {
    // Stored before the pop-up is looked for, so the last message is known even when there is none
    // to show it.
    lastMessage_ = text;
    Log::info("editor: " + text);
    if (!popUp) return;
    popUp->SetOnButtonOK([this] { popUp->Hide(); });
    popUp->ShowUp(text, false, true, isError);
}

void MapEditor::Ask(const std::string& question, std::function<void()> onYes) {
    lastMessage_ = question;
    if (!popUp) return;
    popUp->SetOnButtonYes([this, onYes] {
        // Hidden before the action runs, because the action may open a message of its own, which a
        // later Hide would close. On No the pop-up closes and the action is dropped.
        popUp->Hide();
        if (onYes) onYes();
    });
    popUp->SetOnButtonNo([this] { popUp->Hide(); });
    popUp->ShowUp(question, true, false, false);
}

void MapEditor::SetStatus(const std::string& text, bool isError) {
    if (!txtStatus) return;
    txtStatus->setText(text);
    txtStatus->color = isError ? L::errorColor : L::captionColor;
}

// Replaces the marks shown before; an empty list just removes them. It has to be called after the
// grid is built, because it uses anchorPosY and the cell size of that grid.
void MapEditor::ShowStackMarks(const std::vector<std::pair<int, std::string>>& marks) {
    for (GameObject* m : stackMarks_) GameObject::Destroy(m);
    stackMarks_.clear();
    if (marks.empty()) return;
    const float s = FittedCellSize();
    for (const auto& [row, label] : marks) {
        // The line lies on the upper edge of the row, half a cell above its centre. With a margin
        // of 10 and cells of 50, anchorPosY is -35, and row 3 gives -35 - 150 + 25 = -160, which
        // is the margin plus three rows.
        const float y = anchorPosY - float(row) * s + s * 0.5f;
        Image* line = UiFactory::image(spawnField->gameObject(), "StackMark",
                                       RectSpec{{0, 1}, {1, 1}, {0.5f, 0.5f}, {0, y}, {-8, 3}}, L::stackMark);
        line->raycastTarget = false;
        Text* t = UiFactory::text(line->gameObject(), "Label", RectSpec::at(Anchor::Left, {40, -12}, {80, 22}), label,
                                  L::stackMarkSize, L::stackMark, Text::HAlign::Left);
        t->bold = true;
        stackMarks_.push_back(line->gameObject());
    }
}

}  // namespace hp
