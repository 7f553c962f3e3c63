#pragma once
// One cell of an editor's grid: its row and column, the kind and colour it
// holds (ID -1 when empty) and the picture of that kind with the ice and warp
// marks. The pointer paints it: a press starts a stroke and toggles the cell
// with the selected palette entry, and entering it during the stroke toggles
// it once per visit. A drag over the grid paints while an entry is selected;
// with none selected it scrolls the tile view.
#include "levels/XMLTile.h"
#include "platform/Component.h"
#include "platform/ui/PointerHandlers.h"

namespace hp {

class EditorBall;
class Image;
class MapEditor;

class EditorTile : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    Image* back = nullptr;
    Image* avatar = nullptr;
    Image* ice = nullptr;
    Image* symbol = nullptr;
    bool isTouch = false;
    XMLTile Data{-1, 0, 0, 0};
    MapEditor* editor = nullptr;

    void SetTilePos(int x, int y);
    // Null empties the cell; an entry paints it (nothing changes when it holds that kind and colour already).
    void SetTileValue(const EditorBall* ball);
    bool Holds(const EditorBall* ball) const;
    bool isEmpty() const { return Data.ID < 0; }

    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onPointerEnter(PointerEventData& e) override;
    void onPointerExit(PointerEventData& e) override;
    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;
};

}  // namespace hp
