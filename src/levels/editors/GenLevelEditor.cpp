/*
 * Adds random level building to the level editor by filling in hooks that MapEditor::Build calls:
 * the title bar button and the extra row are made during layout, and OnStarted wires them once the
 * base fields exist. genLevel takes a stack from LevelGenerator, puts its size and scores into the
 * inherited fields and paints it through SetLevelByData, after which the inherited save and play
 * work on it like on a hand-made grid. The batch of a hundred goes straight to files and leaves
 * the grid alone.
 */
#include "levels/editors/GenLevelEditor.h"

#include <algorithm>
#include <charconv>

#include "common/Global.h"
#include "levels/editors/EditorFiles.h"
#include "levels/editors/EditorLayout.h"
#include "levels/editors/LevelGenerator.h"
#include "levels/editors/NumberField.h"
#include "levels/editors/PatternEditor.h"
#include "platform/ui/Text.h"
#include "ui/UIButtonSimple.h"

namespace hp {

namespace {
using L = EditorLayout;
}

// A current level outside the editable range is moved to its nearest end, so 0 opens level 1.
int GenLevelEditor::StartLevel() const { return std::clamp(Global::Level, 1, L::maxLevel); }

void GenLevelEditor::BuildTitleBarExtra(GameObject* bar) {
    btnPatterns = UIButtonSimple::create(bar, "Patterns", L::switchButton, "Patterns", L::button);
    btnPatterns->onPress.addListener([this] { OnGotoPatternEditor(); });
}

// Creates the controls without handlers, which OnStarted adds. The returned height is what
// MapEditor::Build moves the palette and everything under it down by.
float GenLevelEditor::BuildExtraRow(GameObject* root) {
    inpNumPattern = NumberField::create(root, "NumPattern", "Patterns", L::patternsFoundX, L::genRowY, L::patternsFoundW,
                                        false);
    inpNumPattern->readOnly = true;
    inpNumPatternGenRandom =
        NumberField::create(root, "NumPatternGenRandom", "Stack", L::stackX, L::genRowY, L::stackW, true);
    btnGenerate = UIButtonSimple::create(root, "Generate", L::generateButton, "Generate", L::saveButton);
    btnGen100 = UIButtonSimple::create(root, "Gen100", L::hundredButton, "201-300", L::dangerButton);
    return L::genRowHeight;
}

void GenLevelEditor::OnStarted() {
    // Counted once when the screen opens. A count of 0 is allowed here; StackRandom answers it
    // with an error that genLevel shows.
    numPattern = EditorFiles::CountPatterns();
    numPatternGenRandom = 10;
    inpNumPatternGenRandom->onChanged = [this](const std::string& t) { OnNumPatternSelected(t); };
    inpNumPatternGenRandom->minus->onPress.addListener([this] { OnPatternMinus(); });
    inpNumPatternGenRandom->plus->onPress.addListener([this] { OnPatternPlus(); });
    inpNumPattern->SetNumber(numPattern);
    inpNumPatternGenRandom->SetNumber(numPatternGenRandom);
    btnGenerate->onPress.addListener([this] { genLevel(); });
    btnGen100->onPress.addListener([this] { gen100Level(); });
}

void GenLevelEditor::OnNumPatternSelected(const std::string& text) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text has to be a number from 1 to maxStack: "3x" fails because parsing stops
    // before its end, and spaces fail too. A refused text marks the field but keeps the last good
    // count for genLevel.
    const bool ok = !text.empty() && ec == std::errc() && end == text.data() + text.size() && v >= 1 && v <= L::maxStack;
    if (ok) numPatternGenRandom = v;
    inpNumPatternGenRandom->SetError(!ok);
}

void GenLevelEditor::OnPatternPlus() {
    numPatternGenRandom = std::clamp(numPatternGenRandom + 1, 1, L::maxStack);
    inpNumPatternGenRandom->SetNumber(numPatternGenRandom);
}

void GenLevelEditor::OnPatternMinus() {
    numPatternGenRandom = std::clamp(numPatternGenRandom - 1, 1, L::maxStack);
    inpNumPatternGenRandom->SetNumber(numPatternGenRandom);
}

void GenLevelEditor::genLevel() {
    LevelGenerator::Stack r = LevelGenerator::StackRandom(numPatternGenRandom, numPattern);
    // The error is tested before the stack is used, because a failed draw can still carry the
    // patterns added before the failure.
    if (!r.error.empty()) {
        ShowMessage(r.error, true);
        return;
    }
    if (r.stack.parts.empty()) {
        SetStatus("None of the drawn patterns has a file with tiles; nothing was stacked.", true);
        return;
    }
    lastStack = r.stack;
    // A stack shorter than the smallest grid gets empty rows below it. The size fields are set
    // before SetLevelByData, which lays the grid out from the editor's rows and columns.
    inpRows->SetNumber(std::max(r.stack.rows, L::minRows));
    inpColumns->SetNumber(r.stack.columns);
    for (size_t i = 0; i < 3; ++i) inpRatings[i]->SetNumber(r.stack.ratingScores[i]);
    const PaintReport report = SetLevelByData(r.stack.tiles);
    std::vector<std::pair<int, std::string>> marks;
    for (const PatternStack::Part& p : r.stack.parts) {
        std::string mark = "P";
        mark += std::to_string(p.pattern);
        marks.emplace_back(p.offset, std::move(mark));
    }
    // Has to follow SetLevelByData, since rebuilding the grid removes the marks.
    ShowStackMarks(marks);
    // The stacked level exists on the grid alone until it is saved, so leaving or playing must ask
    // first.
    dirty = true;
    std::string status = "Stacked " + std::to_string(r.stack.parts.size()) + " patterns into " +
                         std::to_string(r.stack.rows) + " rows (P<n> marks each first row)";
    if (!r.missing.empty()) status += ", " + std::to_string(r.missing.size()) + " missing";
    SetStatus(status, !report.problems.empty());
    if (!report.problems.empty())
        ShowMessage(std::to_string(report.problems.size()) +
                        " tiles fall outside the stacked grid and are left out (a pattern with an odd number of rows "
                        "turns the shifted rows under it into full rows), e.g. " + report.problems.front(),
                    true);
}

void GenLevelEditor::gen100Level() {
    Ask("Write 100 generated levels as Level201 to Level300? They replace those documents.",
        [this] { WriteGeneratedLevels(); });
}

void GenLevelEditor::WriteGeneratedLevels() {
    // Runs to its end before returning. On an error the message is shown and the pattern count
    // stays as it was.
    const LevelGenerator::Batch b = LevelGenerator::WriteHundred();
    if (!b.error.empty()) {
        ShowMessage(b.error, true);
        return;
    }
    numPattern = LevelGenerator::kBatchPatterns;
    inpNumPattern->SetNumber(numPattern);
    ShowMessage(std::to_string(b.written) + " levels written: Level" + std::to_string(LevelGenerator::kFirstGenerated) +
                " to Level" + std::to_string(LevelGenerator::kLastGenerated) + ".");
}

void GenLevelEditor::OnGotoPatternEditor() { LeaveFor(PatternEditor::kSceneName); }

}  // namespace hp
