#pragma once
// A screen that shows every piece of the interface kit at once: a title with
// an outline, a score in the game's number format, a star bar filled to 65 %, a
// radial fill, a button that counts its clicks, a disabled (grey) button and a
// scroll view of thirty rows. Used for the screenshot check and by the tests;
// register it as a scene with
//   SceneManager::registerScene("UiTest", [] { UiTestScreen::build(); });
#include "platform/Math.h"
#include "platform/ui/RectSpec.h"

namespace hp {

class Canvas;
class Button;
class Text;
class Image;
class ScrollView;

// Every place, size and colour of the test screen, in one table.
struct UiTestScreenLayout {
    static constexpr Color background{0.31f, 0.62f, 0.89f, 1};
    static constexpr Color backgroundTop{0.55f, 0.82f, 0.98f, 1};
    static constexpr RectSpec title = RectSpec::at(Anchor::Top, {0, -60}, {640, 90});
    static constexpr float titleSize = 60;
    static constexpr RectSpec scorePanel = RectSpec::at(Anchor::Top, {0, -170}, {560, 110});
    static constexpr RectSpec starBar = RectSpec::at(Anchor::Top, {0, -320}, {560, 44});
    static constexpr float starSize = 70;
    static constexpr RectSpec ring = RectSpec::at(Anchor::TopLeft, {70, -400}, {170, 170});
    static constexpr RectSpec playButton = RectSpec::at(Anchor::TopRight, {-70, -400}, {330, 100});
    static constexpr RectSpec clicksLabel = RectSpec::at(Anchor::TopRight, {-70, -510}, {330, 50});
    static constexpr RectSpec lockedButton = RectSpec::at(Anchor::TopRight, {-70, -570}, {330, 90});
    static constexpr RectSpec scrollView = RectSpec::stretch(60, 60, 60, 700);
    static constexpr float rowHeight = 90;
    static constexpr int rows = 30;
};

class UiTestScreen {
public:
    struct Parts {
        Canvas* canvas = nullptr;
        Button* playButton = nullptr;
        Text* clicksLabel = nullptr;
        Text* scoreLabel = nullptr;
        Image* barFill = nullptr;
        Image* ring = nullptr;
        Button* lockedButton = nullptr;
        ScrollView* scroll = nullptr;
    };
    static Parts build();
};

}  // namespace hp
