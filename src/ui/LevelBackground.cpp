#include "ui/LevelBackground.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "platform/Texture.h"

namespace hp {

LevelBackground* LevelBackground::create() {
    GameObject* o = GameObject::create("LevelBackground");
    auto* sr = o->addComponent<SpriteRenderer>();
    sr->setSortingLayer("Background");
    auto* bg = o->addComponent<LevelBackground>();
    bg->sprite = sr;
    return bg;
}

bool LevelBackground::setPicture(const std::string& name) {
    auto tex = Resources::loadTexture(name);
    if (!tex) return false;
    sprite->setSprite(std::move(tex));
    picture_ = name;
    fitToCamera();
    return true;
}

Color LevelBackground::tint() const { return sprite->color; }

void LevelBackground::fadeTint(Color to, float seconds) {
    tintTween_.kill();
    SpriteRenderer* s = sprite;
    tintTween_ = Tweens::to([s] { return s->color; }, [s](Color c) { s->color = c; }, to, seconds)
                     .setEase(Ease::Linear)
                     .setTarget(gameObject());
}

void LevelBackground::lateUpdate(float) {
    // Only the picture follows the camera: a headless frame that is not drawn leaves the fit to the next drawn one.
    if (const Engine* e = Engine::instance(); e && e->headless() && !e->drawingThisFrame()) return;
    fitToCamera();
}

void LevelBackground::fitToCamera() {
    Camera* cam = Camera::main();
    if (!cam || !sprite->sprite()) return;
    // The whole window, also where it reaches past the design frame (tall phones, landscape windows).
    const Rect vis = Screen::visibleDesignRect();
    const Vec2 lo = cam->screenToWorld({vis.x, vis.y}), hi = cam->screenToWorld({vis.x + vis.w, vis.y + vis.h});
    const Rect view{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
    const float tw = static_cast<float>(sprite->sprite()->width());
    const float th = static_cast<float>(sprite->sprite()->height());
    if (tw <= 0 || th <= 0) return;
    // Cover the view: the larger of the two scales.
    const float k = std::max(view.w / tw, view.h / th);
    sprite->setSize({tw * k, th * k});
    transform()->setPosition(view.center());
    transform()->setLocalZ(100);
}

}  // namespace hp
