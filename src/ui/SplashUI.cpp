/*
 * Draws the splash and holds back the next scene until the minimum time has passed. Build()
 * creates the canvas and puts the component on it; start() then begins the background load with
 * activation blocked, and update() unblocks it. The change of scene therefore waits for the slower
 * of the two, the load or the timer.
 */
#include "ui/SplashUI.h"

#include "platform/AsyncOperation.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "ui/ShellLayout.h"

namespace hp {

void SplashUI::RegisterScene() {
    SceneManager::registerScene(kSceneName, [] { Build(); });
}

SplashUI* SplashUI::Build() {
    using L = ShellLayout;
    Canvas* c = UiFactory::canvas("SplashCanvas");
    Image* sky = UiFactory::image(c->gameObject(), "Sky", RectSpec::stretch(), L::splashBottom);
    sky->useGradient = true;
    // The gradient is given as a factor on the base colour, so each channel is top divided by
    // bottom: 0.25 over 0.5 gives 0.5. No channel of splashBottom may be 0.
    sky->gradientTop = {L::splashTop.r / L::splashBottom.r, L::splashTop.g / L::splashBottom.g,
                        L::splashTop.b / L::splashBottom.b, 1};
    // The mascot: a big bubble with the hamster's head in it.
    Image* ball = UiFactory::image(c->gameObject(), "Mascot", L::splashMascot, Color::white());
    ball->sprite = Resources::loadTexture("Pictures/bubble_blank");
    // Without the picture the mascot is still a round white ball.
    if (!ball->sprite) ball->shape = Image::Shape::Ellipse;
    Image* head = UiFactory::image(ball->gameObject(), "Head", RectSpec::stretch(40, 40, 40, 40), Color::white());
    head->sprite = Resources::loadTexture("Pictures/hamster_head");
    // Without the picture the head is made transparent, so its white tint doesn't cover the ball.
    if (!head->sprite) head->color = Color::clear();
    Text* name = UiFactory::text(c->gameObject(), "Name", L::splashName, "HexPop", L::splashNameSize);
    name->bold = true;
    name->outlineWidth = 5;
    name->outlineColor = Color::rgb8(20, 40, 110);
    name->shadowOffset = {0, -6};
    UiFactory::text(c->gameObject(), "Maker", L::splashMaker, "a bubble puzzle", 32, Color::rgb8(220, 235, 255));
    auto* s = c->gameObject()->addComponent<SplashUI>();
    // Must be in place before start() reads it.
    s->minSeconds = L::splashSeconds;
    c->updateLayout();
    return s;
}

void SplashUI::start() {
    load_ = SceneManager::loadSceneAsync(kNextScene);
    // A minimum of 0 or less lets the scene activate as soon as it has loaded.
    if (load_) load_->allowSceneActivation = minSeconds <= 0;
}

void SplashUI::update(float dt) {
    shown_ += dt;
    // Frame times add up until the limit is reached: with a minimum of 1.2 and frames of 0.5 s,
    // the third frame (1.5) releases the load.
    if (load_ && !load_->isDone() && shown_ >= minSeconds) load_->allowSceneActivation = true;
}

}  // namespace hp
