/*
 * Keeps a grid cell's record (Data) in step with the pictures drawn for it and turns pointer
 * events into painting or scrolling. A press or an entry during a stroke goes to the MapEditor,
 * which decides what to paint and calls SetTileValue back. The stroke flag IsSpawning is shared by
 * the whole grid through the editor, while isTouch belongs to the single cell.
 */
#include "levels/editors/EditorTile.h"

#include "levels/editors/EditorBall.h"
#include "levels/editors/MapEditor.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"

namespace hp {

void EditorTile::SetTilePos(int x, int y) {
    Data.X = x;
    Data.Y = y;
}

bool EditorTile::Holds(const EditorBall* ball) const {
    return ball && Data.ID == static_cast<int>(ball->ID) && Data.Color == static_cast<int>(ball->Color);
}

void EditorTile::SetTileValue(const EditorBall* ball) {
    if (!ball) {
        if (avatar) avatar->gameObject()->setActive(false);
        if (ice) ice->gameObject()->setActive(false);
        if (symbol) symbol->gameObject()->setActive(false);
        // X and Y stay as they are: an emptied cell keeps its place in the grid.
        Data.ID = -1;
        Data.Color = 0;
        return;
    }
    if (Holds(ball)) return;
    if (avatar) {
        avatar->setSprite(ball->Avatar ? ball->Avatar->sprite : nullptr);
        avatar->gameObject()->setActive(true);
    }
    Data.ID = static_cast<int>(ball->ID);
    Data.Color = static_cast<int>(ball->Color);
    if (ice) ice->gameObject()->setActive(ball->ID == BubbleType::ColorIce);
    if (symbol) symbol->gameObject()->setActive(ball->ID == BubbleType::Warp);
}

void EditorTile::onPointerDown(PointerEventData&) {
    if (editor) editor->OnTilePressed(this);
}

void EditorTile::onPointerUp(PointerEventData&) {
    isTouch = false;
    if (editor) editor->IsSpawning = false;
}

void EditorTile::onPointerEnter(PointerEventData&) {
    // isTouch stays set until the pointer leaves, so a repeated enter event does not toggle the
    // cell back.
    if (!editor || !editor->IsSpawning || isTouch) return;
    isTouch = true;
    editor->OnTileStroked(this);
}

void EditorTile::onPointerExit(PointerEventData&) { isTouch = false; }

// Without a selected entry a drag over the grid scrolls the tile view.
void EditorTile::onBeginDrag(PointerEventData& e) {
    if (editor && !editor->CurrentEditorBall && editor->tileScroll) editor->tileScroll->onBeginDrag(e);
}

void EditorTile::onDrag(PointerEventData& e) {
    if (editor && !editor->CurrentEditorBall && editor->tileScroll) editor->tileScroll->onDrag(e);
}

void EditorTile::onEndDrag(PointerEventData& e) {
    // Asks the view whether it is dragging, not whether an entry is selected, so a scroll that has
    // begun is also ended if the selection changed meanwhile.
    if (editor && editor->tileScroll && editor->tileScroll->isDragging()) editor->tileScroll->onEndDrag(e);
}

}  // namespace hp
