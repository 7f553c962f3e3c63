/*
 * Builds a stretched node holding one texture and draws it as a single quad, moved by the node's
 * transform and faded by the context's alpha.
 */
#include "ui/ShellBackdrop.h"

#include <string>

#include "platform/Affine2.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

namespace hp {

ShellBackdrop* ShellBackdrop::create(GameObject* parent, std::string_view picture, Color fallback) {
    RectTransform* rt = UiFactory::node(parent, "Background", RectSpec::stretch());
    auto* b = rt->gameObject()->addComponent<ShellBackdrop>();
    b->sprite = Resources::loadTexture(std::string(picture));
    // A loaded picture keeps the colour the component started with.
    if (!b->sprite) b->color = fallback;
    b->raycastTarget = false;
    return b;
}

void ShellBackdrop::drawGraphic(const UiDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt || !ctx.renderer) return;
    const Rect r = rt->rect();
    const Affine2 m = rt->localToScreen();
    // The corners run round the edge: a 10 by 20 rectangle at (0, 0) gives (0, 0), (10, 0), (10,
    // 20), (0, 20) before the transform.
    const Vec2 c[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x + r.w, r.y + r.h}),
                       m.apply({r.x, r.y + r.h})};
    ctx.renderer->drawQuad(sprite.get(), c, shade(color, ctx.alpha));
}

}  // namespace hp
