#pragma once
// The pool templates of the bubble kinds, the falling copy and the effects.
// Each BubbleType is created from the pool under its own name ("Color",
// "ColorIce", "Warp", ...) with the builder of its BubbleKinds record; a kind
// is added with one registration there (or here, a builder alone), made
// before RegisterAll (or followed by another RegisterAll). A kind that has no
// template of its own is created from the "Plain" template (a PlainBubble
// showing the kind's picture), so that levels holding it load.
#include <functional>
#include <string>
#include <string_view>

#include "bubbles/BubbleKind.h"
#include "common/BubbleTypes.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "platform/world/CircleCollider2D.h"
#include "platform/world/Rigidbody2D.h"

namespace hp {

class ObjectPool;

class BubbleTemplates {
public:
    using Builder = BubbleKind::Builder;

    static constexpr std::string_view kPlain = "Plain";
    static constexpr std::string_view kFallingBall = "AvatarBall";
    static constexpr std::string_view kFallingTag = "FallingBall";

    // Sizes and layers the templates are built with (in the field's design pixels).
    struct Settings {
        float pictureSize = 64.0f * 128.0f / 120.0f;
        float colliderRadius = 30;
        float fallingRadius = 28;
        int hangingLayer = static_cast<int>(BubbleLayer::Hanging);
        int fallingLayer = 10;
    };
    static Settings settings;

    // Adds (or replaces) the builder of a kind's template, keeping the rest of its record.
    static void Register(BubbleType type, Builder builder);
    static bool HasKind(BubbleType type);
    // Registers every kind, "Plain", "AvatarBall" and the particle effects with the pool.
    static void RegisterAll(ObjectPool& pool, int preloadColor = 0);
    // The picture a kind shows ("Pictures/iron" for Iron).
    static std::string_view PictureForType(BubbleType type);

    // The object of a bubble of class T: tagged "Bubble" on the hanging layer,
    // a circle collider of radius 30 and the picture on the child "Avatar".
    // The physics body is added at the first launch and the trail comes from
    // the pool for each flight, so the many bubbles of a field that never fly
    // carry neither.
    template <class T>
    static GameObject* MakeBubble(std::string name, std::string_view picture) {
        GameObject* o = GameObject::create(std::move(name));
        T* bubble = o->addComponent<T>();
        Dress(o, *bubble, picture);
        return o;
    }

    // The falling copy: a picture child, a bouncy circle and a body with gravity.
    static GameObject* MakeFallingBall();

private:
    static void Dress(GameObject* o, class BaseBubble& bubble, std::string_view picture);
};

}  // namespace hp
