/*
 * Scrolls the border images by shifting their uvRect, with a tile height that awake takes from the
 * first edge and update applies to all of them.
 */
#include "bubbles/EdgeEffect.h"

#include "platform/GameObject.h"
#include "platform/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace hp {

void EdgeEffect::awake() {
    if (edges.empty() || !edges.front()) return;
    float height = 22;
    if (auto* rt = edges.front()->gameObject()->getComponent<RectTransform>()) height = rt->size().y;
    // An edge 44 high gives 44 / 22 = 2, so two texture heights are mapped along it.
    uvSize = {1, height / 22.0f};
}

void EdgeEffect::update(float) {
    for (Image* e : edges)
        if (e) e->uvRect = Rect{0, e->uvRect.y + dotMoveSpeed, uvSize.x, uvSize.y};
}

void EdgeEffect::ShowEdges() {
    for (Image* e : edges) {
        if (!e) continue;
        Tweens::to([e] { return e->color.a; }, [e](float a) { e->color.a = a; }, 1.0f, 1.0f)
            .setTarget(e->gameObject());
    }
}

}  // namespace hp
