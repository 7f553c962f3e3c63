#pragma once
// BallScrollUI is a row of running balls that the player can drag: a
// horizontal scroll list (`scrollRect`) whose content holds the pieces of a
// BallMoveAnimation (`ballAnim`). A drag that moves the row sideways stops
// its glide at release and makes the balls race: `speed` goes to
// `fastSpeed`, and `fastSeconds` later back to `normalSpeed` (a new drag
// starts the second anew). StartBallDragAnim() runs the same race. It is
// added after the scroll list on the same object, so that it hears the end
// of a drag after the list has set its glide going.
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/Math.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectSpec.h"

namespace hp {

class BallMoveAnimation;
class GameObject;
class ScrollView;

class BallScrollUI : public Component, public BeginDragHandler, public EndDragHandler {
public:
    ScrollView* scrollRect = nullptr;
    BallMoveAnimation* ballAnim = nullptr;
    float fastSpeed = 100;
    float normalSpeed = 50;
    float fastSeconds = 1;

    struct Style {
        float ballSize = 44;
        int ballCount = 7;
        // How far the content reaches past each side of the view (room to drag it before it springs back).
        float contentExtra = 0;
        std::vector<std::string> pictures;  // one per ball, then the spare; cycled when shorter
        Color track = Color::clear();       // the groove the balls run in (a rounded band)
    };
    // A row filling `spec` of `parent`, its balls running left to right across the whole content.
    static BallScrollUI* create(GameObject* parent, const std::string& name, const RectSpec& spec, const Style& style);

    void StartBallDragAnim();
    void onBeginDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;

private:
    Vec2 dragStart_{};
    CoHandle slowDown_{};
};

}  // namespace hp
