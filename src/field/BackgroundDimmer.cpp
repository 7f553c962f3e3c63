/*
 * Fades the background sprite towards the dark colour or white, first stopping the tween under way
 * so that the newer request wins.
 */
#include "field/BackgroundDimmer.h"

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tweens.h"

namespace hp {

void BackgroundDimmer::awake() {
    if (!background) background = gameObject()->getComponent<SpriteRenderer>();
}

void BackgroundDimmer::ChangeBgBrightness(bool isDark) {
    if (!background) return;
    Tweens::kill(background->gameObject());
    Tweens::color(background, isDark ? darkColor : Color::white(), duration);
}

}  // namespace hp
