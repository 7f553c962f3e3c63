/*
 * Lowers the line's texture offset by dt on each update, looking up the LineRenderer in start if
 * none was assigned.
 */
#include "bubbles/EffectLine.h"

#include "platform/GameObject.h"
#include "platform/world/LineRenderer.h"

namespace hp {

void EffectLine::start() {
    if (!meshRender) meshRender = gameObject()->getComponent<LineRenderer>();
}

void EffectLine::update(float dt) {
    if (meshRender) meshRender->textureOffset.y -= dt;
}

}  // namespace hp
