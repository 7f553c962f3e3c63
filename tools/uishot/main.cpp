// uishot [out.png] [width height]: builds the interface test screen in a
// headless engine, clicks its button twice through the input queue, scrolls
// the list a little, and saves the frame (default /tmp/ui_test.png).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "UiTestScreen.h"

int main(int argc, char** argv) {
    hp::EngineConfig cfg;
    cfg.headless = true;
    cfg.screenshotPath = argc > 1 ? argv[1] : "/tmp/ui_test.png";
    if (argc > 3) {
        cfg.windowWidth = std::atoi(argv[2]);
        cfg.windowHeight = std::atoi(argv[3]);
    }
    cfg.maxFrames = 60;
    hp::Engine engine(cfg);
    std::string err;
    if (!engine.init(&err)) {
        std::fprintf(stderr, "uishot: %s\n", err.c_str());
        return 1;
    }
    auto parts = hp::UiTestScreen::build();
    const hp::Rect b = parts.playButton->gameObject()->getComponent<hp::RectTransform>()->screenBounds();
    for (int i = 0; i < 2; ++i) {
        hp::Input::inject(hp::InputEvent::pointerDown(b.center()));
        engine.step();
        hp::Input::inject(hp::InputEvent::pointerUp(b.center()));
        engine.step();
    }
    std::printf("clicks: %d\n", parts.playButton->clickCount());
    return engine.run();
}
