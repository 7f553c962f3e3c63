/*
 * Fills one palette entry and hands clicks on it to its editor. A click does not touch the frame
 * here: it only calls SelectBall, with null when this entry is already the current one. Unset
 * pictures, label or editor are skipped.
 */
#include "levels/editors/EditorBall.h"

#include "levels/editors/MapEditor.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hp {

void EditorBall::SetUp(BubbleType id, const std::string& name, std::shared_ptr<Texture> avatarSprite,
                       BubbleColor color) {
    ID = id;
    Color = color;
    if (txtName) txtName->setText(name);
    if (Avatar) Avatar->setSprite(std::move(avatarSprite));
    gameObject()->setName(MapEditor::GetEditorBallKey(static_cast<int>(id), static_cast<int>(color)));
}

void EditorBall::setIce() {
    if (ice) ice->gameObject()->setActive(true);
}

void EditorBall::showSymbol() {
    if (symbol) symbol->gameObject()->setActive(true);
}

void EditorBall::OnSelected() {
    if (selected) selected->gameObject()->setActive(true);
}

void EditorBall::OnDeselected() {
    if (selected) selected->gameObject()->setActive(false);
}

// The frame's active flag is the only record of selection in this class, so an entry without a
// frame picture reports false.
bool EditorBall::isSelected() const { return selected && selected->gameObject()->activeSelf(); }

void EditorBall::onPointerClick(PointerEventData&) {
    // A click on the selected entry puts the palette down: dragging over the grid scrolls it again.
    if (editor) editor->SelectBall(editor->CurrentEditorBall == this ? nullptr : this);
}

}  // namespace hp
