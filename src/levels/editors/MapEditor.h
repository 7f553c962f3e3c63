#pragma once
// MapEditor is the level editor screen (scene "MapEditor"): a designer paints
// a level on a grid of tiles with a palette of bubble kinds and colours, sets
// the level's rows, columns, ball budget and star scores, loads an existing
// level document, saves the grid as a level document and tries the level in
// the game. The pattern editor and the level generator are variants of it.
//
// Documents live in the content folder (EditorFiles), where the game reads
// its levels. Loading paints each tile by its cell and reports the tiles that
// do not fit; saving checks the level, writes it to a temporary file renamed
// over the document and reports the outcome in the message box. Everything is
// reachable with a mouse and, for tests, through the same injected input or
// the operations below.
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "levels/XMLLevel.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/GameObject.h"

namespace hp {

class Canvas;
class EditorBall;
class EditorTile;
class GameObject;
class NumberField;
class RectTransform;
class ScrollView;
class SimplePopup;
class Text;
class UIButtonSimple;

class MapEditor : public Component {
public:
    static constexpr const char* kSceneName = "MapEditor";
    static inline MapEditor* Instance = nullptr;

    // Builds an editor screen of class T in the current scene.
    template <class T>
    static T* Create() {
        GameObject* root = makeRoot();
        T* editor = addTo<T>(root);
        editor->Build();
        return editor;
    }

    // Settings of the layout.
    int cellSize = 0;  // the layout's cell size (a wide grid shrinks its cells to fit the view)
    bool hexGrid = true;

    // Pieces of the screen.
    Canvas* canvas = nullptr;
    NumberField* inpRows = nullptr;
    NumberField* inpColumns = nullptr;
    NumberField* inpLevel = nullptr;
    NumberField* inpTotalBalls = nullptr;
    std::array<NumberField*, 3> inpRatings{};
    RectTransform* gridBalls = nullptr;
    ScrollView* ballScroll = nullptr;
    UIButtonSimple* btnBack = nullptr;
    UIButtonSimple* btnLoad = nullptr;
    UIButtonSimple* btnReset = nullptr;
    UIButtonSimple* btnSave = nullptr;
    UIButtonSimple* btnPlay = nullptr;
    UIButtonSimple* btnHex = nullptr;
    GameObject* hiddenField = nullptr;
    SimplePopup* popUp = nullptr;
    RectTransform* spawnField = nullptr;
    ScrollView* tileScroll = nullptr;
    Text* txtStatus = nullptr;

    // State.
    float anchorPosY = 0;  // y of the first row of tiles, from the top of the tile view's content
    int rows = 18;
    int columns = 11;
    bool isHexGrid = true;
    int currentLevel = 1;
    int totalBalls = 90;
    std::array<int, 3> ratingScores{0, 0, 0};
    std::vector<XMLTile> listXMLTiles;
    std::vector<EditorTile*> listTiles;
    std::map<std::string, EditorBall*> editorBalls;
    std::vector<EditorBall*> palette;  // the entries in palette order
    EditorBall* CurrentEditorBall = nullptr;
    bool IsSpawning = false;
    bool dirty = false;  // the grid or a field changed since the last load or save

    // "Color1", "Target0": the kind's name and the colour number.
    static std::string GetEditorBallKey(int type, int colorID);

    // Field handlers (they run on every change of the field's text).
    void OnRowsChanged(const std::string& text);
    void OnColumnsChanged(const std::string& text);
    void OnLevelSelected(const std::string& text);
    void OnTotalBallsChanged(const std::string& text);
    void OnRatingChanged1(const std::string& text) { OnRatingChanged(0, text); }
    void OnRatingChanged2(const std::string& text) { OnRatingChanged(1, text); }
    void OnRatingChanged3(const std::string& text) { OnRatingChanged(2, text); }
    void OnHexGridToggled(bool value);
    void OnLevelPlus();
    void OnLevelMinus();
    void OnTotalBallsPlus();
    void OnTotalBallsMinus();

    // Rebuilds the grid, empty, from rows, columns and isHexGrid.
    void SetUpTileMap();
    // Gives the grid the size of the fields, keeping the painted tiles that still fit.
    void ApplyGridSize();

    struct PaintReport {
        int painted = 0;
        std::vector<std::string> problems;  // one line per tile that could not be painted as it stands
    };
    // Rebuilds the grid and paints it from tiles (any order); reports what does not fit.
    PaintReport SetLevelByData(const std::vector<XMLTile>& tiles);

    // Asks "Load data for Level N ?"; yes loads it.
    void LoadCurrentLevelData();
    // Loads document `number` into the fields and the grid.
    void CoLoadLevelData(int number);
    // Checks the grid and writes it as document currentLevel (after a short pause).
    void SaveLevel();
    bool IsSaving() const { return saving_; }
    // Plays level currentLevel in the game and comes back here afterwards.
    void OnPlayTestGame();
    virtual void OnBack();

    // Palette and painting: the entry to paint with (null: none).
    void SelectBall(EditorBall* ball);
    void OnTilePressed(EditorTile* tile);
    void OnTileStroked(EditorTile* tile);
    // The tile of a cell, or null.
    EditorTile* TileAt(int row, int column) const;
    // The painted tiles in layout order.
    std::vector<XMLTile> PaintedTiles() const;
    // The record the grid and the fields make now.
    XMLLevel BuildRecord() const;

    // The message box: a message with OK, or a question with yes and no.
    void ShowMessage(const std::string& text, bool isError = false);
    void Ask(const std::string& question, std::function<void()> onYes);
    const std::string& lastMessage() const { return lastMessage_; }
    void SetStatus(const std::string& text, bool isError = false);

    void onDestroy() override;

protected:
    // What differs between the editors.
    virtual std::string SceneName() const { return kSceneName; }
    virtual std::string Title() const { return "Level editor"; }
    virtual std::string NumberCaption() const { return "Level"; }
    virtual std::string DocumentLabel(int number) const { return "Level " + std::to_string(number); }
    virtual int StartRows() const { return 18; }
    virtual int StartLevel() const { return 1; }
    virtual int MaxNumber() const;
    virtual bool HasPlayTest() const { return true; }
    // The file of document `number` (built from the number only).
    virtual std::optional<std::filesystem::path> DocumentFile(int number) const;
    // Extra controls: the title bar's right button and a row under the buttons; returns the row's height.
    virtual void BuildTitleBarExtra(GameObject* /*bar*/) {}
    virtual float BuildExtraRow(GameObject* /*root*/) { return 0; }
    // Runs at the end of the start, before the grid is built.
    virtual void OnStarted() {}

    void Build();
    // The scene shown when leaving the editors (the preload screen, else home).
    static std::string ExitScene();
    void LeaveFor(const std::string& scene);
    UIButtonSimple* AddButton(GameObject* parent, const std::string& name, const std::string& label, int slot,
                              float top, const struct GameButtonStyle& style);
    void ShowStackMarks(const std::vector<std::pair<int, std::string>>& marks);

private:
    static GameObject* makeRoot();
    template <class T>
    static T* addTo(GameObject* root) {
        return root->template addComponent<T>();
    }
    void OnRatingChanged(int index, const std::string& text);
    void GetBallData();
    EditorBall* AddPaletteEntry(int index, int type, const std::string& name, const std::string& picture, int color);
    EditorTile* TakeTile();
    void Toggle(EditorTile* tile);
    void StartSave(XMLLevel record, int number, std::function<void()> after);
    Co CoSaveToXML(XMLLevel record, int number, std::filesystem::path path, std::function<void()> after);
    void PlayLevel(int level);
    bool HandleInput(const struct InputEvent& e);
    int RowWidth(int row) const;
    float FittedCellSize() const;

    std::array<bool, 3> ratingValid_{true, true, true};
    std::vector<EditorTile*> freeTiles_;
    std::vector<GameObject*> stackMarks_;
    int builtRows_ = 0, builtColumns_ = 0;
    bool builtHex_ = true;
    bool saving_ = false;
    int openedNumber_ = 0;  // the document loaded or saved last (saving over another one is asked first)
    int inputListener_ = -1;
    std::string lastMessage_;
};

}  // namespace hp
