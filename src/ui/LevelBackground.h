#pragma once
// LevelBackground is the picture behind a level's field: a world sprite on
// the "Background" layer that follows the main camera and always covers its
// view (keeping the picture's proportions), with a tint that can fade to dark
// while something happens in front of it.
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Tween.h"

namespace hp {

class SpriteRenderer;
class Texture;

class LevelBackground : public Component {
public:
    // A background object at the root of the scene.
    static LevelBackground* create();

    SpriteRenderer* sprite = nullptr;

    // Shows picture `name` (a resource name); false when it cannot be loaded.
    bool setPicture(const std::string& name);
    const std::string& picture() const { return picture_; }
    Color tint() const;
    void fadeTint(Color to, float seconds);

    void lateUpdate(float dt) override;

private:
    void fitToCamera();
    std::string picture_;
    Tween tintTween_;
};

}  // namespace hp
