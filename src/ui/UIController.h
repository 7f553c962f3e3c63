#pragma once
// UIController is the scene switcher: it lives for the whole run and covers
// every switch between the main screens with its transition overlay (a dark
// blue cover with a spinning bubble), which fades in, lets the next scene be
// built behind it, and fades out over the new screen. While a switch runs
// (`isLoading`) further switches are dropped, so a double tap starts one.
//
// A switch to a scene that cannot be loaded (not registered, say) is not a
// dead end: the switcher logs the scene's name, clears `isLoading` and shows a
// message whose OK button leaves the player on the screen they were on.
//
// When it is created it makes the reference resolution of its canvas "UI"
// the process-wide design resolution (Constants::ScreenResolution), so every
// way into the game, also straight into a level, works in the same frame.
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/Math.h"
#include "platform/Tween.h"

namespace hp {

class AsyncOperation;
class Canvas;
class CanvasGroup;
class GameObject;
class SimplePopup;
class Transform;

class UIController : public Component {
public:
    static inline UIController* instance = nullptr;

    // Makes the switcher (once; later calls return the one there is).
    static UIController* Create();
    // Ends the switcher (tests; the engine's shutdown does it too).
    static void DestroyInstance();

    Canvas* canvas = nullptr;
    GameObject* canvasObj = nullptr;  // the transition overlay
    std::shared_ptr<AsyncOperation> loadingTask;
    bool isLoading = false;
    SimplePopup* loadFailedPopup = nullptr;
    // The scene whose load failed last ("" when none).
    std::string failedScene;

    // Switches to `sceneName` behind the overlay; false (and nothing done)
    // while another switch runs or when the scene cannot be loaded.
    bool SwitchScene(const std::string& sceneName);

    // Design width per screen pixel, for touch input.
    static float DeviceGestureFactor();
    // A screen point relative to the screen centre, in design units.
    static Vec2 ScreenPosToPixel(Vec2 screenPos);

    void update(float dt) override;
    void onDestroy() override;

private:
    Co coLoad(std::string sceneName);
    void ShowLoadFailed(const std::string& sceneName);
    void HideOverlay();

    CanvasGroup* overlayGroup_ = nullptr;
    Transform* spinner_ = nullptr;
    CoHandle loadCo_;
    Tween fadeTween_;
};

}  // namespace hp
