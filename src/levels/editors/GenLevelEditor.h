#pragma once
// GenLevelEditor is the level generator screen (scene "GenLevelEditor"): the
// level editor with a row of its own that builds a level by stacking
// randomly chosen patterns (shown on the grid with a mark at the first row of
// each pattern), writes a hundred generated levels as documents 201 to 300
// after asking, and plays the level in the field in the game. The level it
// starts on is the game's current level number.
#include "levels/editors/MapEditor.h"
#include "levels/editors/PatternStack.h"

namespace hp {

class GenLevelEditor : public MapEditor {
public:
    static constexpr const char* kSceneName = "GenLevelEditor";

    NumberField* inpNumPattern = nullptr;
    NumberField* inpNumPatternGenRandom = nullptr;
    UIButtonSimple* btnGenerate = nullptr;
    UIButtonSimple* btnGen100 = nullptr;
    UIButtonSimple* btnPatterns = nullptr;
    int numPattern = 1;
    int numPatternGenRandom = 10;
    PatternStack lastStack;  // the level genLevel built last

    void OnNumPatternSelected(const std::string& text);
    void OnPatternPlus();
    void OnPatternMinus();
    // Stacks numPatternGenRandom random patterns and shows the level on the grid.
    void genLevel();
    // Asks, then writes the hundred generated levels 201 to 300.
    void gen100Level();
    // Writes them without asking; the message says how many were written.
    void WriteGeneratedLevels();
    void OnGotoPatternEditor();

protected:
    std::string SceneName() const override { return kSceneName; }
    std::string Title() const override { return "Level generator"; }
    int StartLevel() const override;
    void BuildTitleBarExtra(GameObject* bar) override;
    float BuildExtraRow(GameObject* root) override;
    void OnStarted() override;
};

}  // namespace hp
