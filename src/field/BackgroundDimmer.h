#pragma once
// Darkens and brightens the level background picture (the level screen's
// answer to ChangeBgBrightness): a short colour tween of the sprite towards
// `darkColor` and back to white.
#include "platform/Component.h"
#include "platform/Math.h"

namespace hp {

class SpriteRenderer;

class BackgroundDimmer : public Component {
public:
    SpriteRenderer* background = nullptr;  // null: the sprite of this object
    Color darkColor = Color(0.55f, 0.55f, 0.6f, 1);
    float duration = 0.2f;

    void ChangeBgBrightness(bool isDark);

    void awake() override;
};

}  // namespace hp
