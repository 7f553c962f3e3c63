#pragma once
// One entry of an editor's palette: the picture of a bubble kind (a colour
// ball, an ice-covered colour ball, the warp ball or one of the field's
// special kinds) with its name under it. Clicking it makes it the entry the
// editor paints with; the selected entry shows a frame. The ice and warp
// marks are drawn over the picture for the ColorIce and Warp entries.
#include <memory>
#include <string>

#include "common/BubbleTypes.h"
#include "platform/Component.h"
#include "platform/ui/PointerHandlers.h"

namespace hp {

class Image;
class MapEditor;
class Text;
class Texture;

class EditorBall : public Component, public PointerClickHandler {
public:
    Image* Avatar = nullptr;
    Image* selected = nullptr;
    Text* txtName = nullptr;
    Image* ice = nullptr;
    Image* symbol = nullptr;
    BubbleType ID = BubbleType::Color;
    BubbleColor Color = BubbleColor::None;
    MapEditor* editor = nullptr;

    void SetUp(BubbleType id, const std::string& name, std::shared_ptr<Texture> avatarSprite, BubbleColor color);
    void setIce();
    void showSymbol();
    void OnSelected();
    void OnDeselected();
    bool isSelected() const;

    void onPointerClick(PointerEventData& e) override;
};

}  // namespace hp
