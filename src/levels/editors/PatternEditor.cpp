/*
 * Supplies the pattern-specific answers to the shared map editor: the highest pattern number, the
 * file behind a number and the scene to leave for.
 */
#include "levels/editors/PatternEditor.h"

#include "levels/editors/EditorFiles.h"
#include "levels/editors/EditorLayout.h"
#include "levels/editors/GenLevelEditor.h"

namespace hp {

int PatternEditor::MaxNumber() const { return EditorLayout::maxPattern; }

std::optional<std::filesystem::path> PatternEditor::DocumentFile(int number) const {
    return EditorFiles::PatternFile(number);
}

void PatternEditor::OnBack() { LeaveFor(GenLevelEditor::kSceneName); }

}  // namespace hp
