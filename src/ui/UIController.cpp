/*
 * Runs scene switches as a coroutine behind a full-screen overlay, on a canvas that survives scene
 * changes. SwitchScene checks the request, sets isLoading and starts the fade-in; coLoad waits for
 * the cover to close, loads, and then starts the fade-out. isLoading is cleared when the fade-out
 * begins, not when it ends, so a new switch may start while the overlay is still fading. The two
 * static helpers convert touch input with the design resolution that Create stores.
 */
#include "ui/UIController.h"

#include "common/Constants.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "services/SoundController.h"
#include "services/UISfxController.h"
#include "ui/ShellLayout.h"
#include "ui/SimplePopup.h"

namespace hp {

namespace {
// Takes a pointer to a member, so callers can name a clip without checking that the registry
// exists; if either controller is absent, the sound is skipped.
void playUi(const SoundClip UISfxController::*clip) {
    if (SoundController::Instance && UISfxController::Instance)
        SoundController::Instance->PlaySingle(UISfxController::Instance->*clip);
}
}  // namespace

UIController* UIController::Create() {
    if (instance) return instance;
    using L = ShellLayout;
    Canvas* c = UiFactory::canvas("UI", L::overlaySortOrder);
    GameObject::dontDestroyOnLoad(c->gameObject());
    auto* ui = c->gameObject()->addComponent<UIController>();
    ui->canvas = c;
    instance = ui;
    Constants::ScreenResolution = c->referenceResolution;

    // The overlay: the switcher's first child.
    Image* cover = UiFactory::image(c->gameObject(), "Transition", RectSpec::stretch(), L::overlayColor);
    cover->useGradient = true;
    cover->gradientTop = {1.5f, 1.5f, 1.5f, 1};
    ui->canvasObj = cover->gameObject();
    ui->overlayGroup_ = ui->canvasObj->addComponent<CanvasGroup>();
    Image* bubble = UiFactory::image(ui->canvasObj, "Spinner", L::overlayBubble, Color::white());
    bubble->sprite = Resources::loadTexture("Pictures/bubble_blue");
    // Without the picture the spinner is drawn as a plain white ellipse.
    if (!bubble->sprite) bubble->shape = Image::Shape::Ellipse;
    bubble->raycastTarget = false;
    ui->spinner_ = bubble->transform();
    Text* t = UiFactory::text(ui->canvasObj, "Caption", L::overlayText, "Loading...", L::overlayTextSize);
    t->bold = true;
    t->outlineWidth = 2;
    t->outlineColor = Color::rgb8(0, 0, 0, 120);
    ui->canvasObj->setActive(false);

    ui->loadFailedPopup = SimplePopup::create(c->gameObject(), "LoadFailed");
    c->updateLayout();
    return ui;
}

void UIController::DestroyInstance() {
    if (instance) GameObject::DestroyImmediate(instance->gameObject());
    instance = nullptr;
}

void UIController::onDestroy() {
    // Only the registered switcher clears the pointer; the end of another instance leaves it
    // alone.
    if (instance == this) instance = nullptr;
}

bool UIController::SwitchScene(const std::string& sceneName) {
    if (isLoading) return false;
    // An unregistered scene is refused before the overlay or isLoading is touched, so the current
    // screen stays as it is.
    if (!SceneManager::hasScene(sceneName)) {
        ShowLoadFailed(sceneName);
        return false;
    }
    isLoading = true;
    if (loadCo_.valid()) stopCoroutine(loadCo_);
    // A fade-out left from the previous switch would work against the new fade and finally
    // deactivate the overlay, so it is stopped first.
    fadeTween_.kill();
    canvasObj->setActive(true);
    overlayGroup_->alpha = 0;
    fadeTween_ = UiTweens::fade(overlayGroup_, 1, ShellLayout::overlayFadeIn).setEase(Ease::Linear);
    playUi(&UISfxController::SfxScreenSwitchingIn);
    loadCo_ = startCoroutine(coLoad(sceneName));
    return true;
}

// The name is taken by value because the coroutine outlives the call that started it; a reference
// could dangle after the first co_await.
Co UIController::coLoad(std::string sceneName) {
    // The cover closes over the old screen before the new one is built behind it.
    co_await wait(ShellLayout::overlayFadeIn);
    std::shared_ptr<AsyncOperation> op = SceneManager::loadSceneAsync(sceneName);
    // The load can still fail to start after the cover has closed. The cover is then lifted and
    // isLoading cleared before the message appears, so the player can try another switch.
    if (!op) {
        HideOverlay();
        isLoading = false;
        ShowLoadFailed(sceneName);
        co_return;
    }
    loadingTask = op;
    // Done, or replaced by another load (a direct one) that has happened since.
    while (!op->isDone() && SceneManager::switchPending()) co_await nextFrame();
    loadingTask.reset();
    playUi(&UISfxController::SfxScreenSwitchingOut);
    HideOverlay();
    isLoading = false;
}

// Starts the fade from the current alpha and returns at once; the overlay object stays active
// until the fade has completed.
void UIController::HideOverlay() {
    fadeTween_.kill();
    GameObject* overlay = canvasObj;
    fadeTween_ = UiTweens::fade(overlayGroup_, 0, ShellLayout::overlayFadeOut)
                     .setEase(Ease::Linear)
                     .onComplete([overlay] { overlay->setActive(false); });
}

void UIController::ShowLoadFailed(const std::string& sceneName) {
    Log::error("scene switch failed: \"" + sceneName + "\" cannot be loaded");
    failedScene = sceneName;
    if (!loadFailedPopup) return;
    // The flags say: no yes/no question, a status message, not an error.
    loadFailedPopup->ShowUp(std::string(ShellLayout::loadFailedText), false, true, false);
}

void UIController::update(float dt) {
    if (canvasObj && canvasObj->activeSelf() && spinner_)
        spinner_->setLocalRotation(spinner_->localRotation() - ShellLayout::overlaySpinDegreesPerSecond * dt);
}

// With a design width of 1080 and a screen 540 pixels wide the factor is 2. A width of 0 gives 1
// instead of a division by zero.
float UIController::DeviceGestureFactor() {
    const int w = Screen::width();
    return w > 0 ? Constants::ScreenResolution.x / float(w) : 1.0f;
}

// Moves the origin to the screen centre, then scales both axes by the width factor. On a 540 x 960
// screen with a factor of 2, the point (540, 960) becomes (270, 480) and then (540, 960).
Vec2 UIController::ScreenPosToPixel(Vec2 screenPos) {
    const Vec2 size{float(Screen::width()), float(Screen::height())};
    return (screenPos - size * 0.5f) * DeviceGestureFactor();
}

}  // namespace hp
