/*
 * Builds bubble objects in code and gives the pool their builders by name. The builders live in
 * the BubbleKinds records: Register writes them there, and HasKind and RegisterAll read them back.
 * Sizes and layers come from the shared settings at the moment an object is built, so a change
 * reaches only objects built later.
 */
#include "bubbles/BubbleTemplates.h"

#include "bubbles/BaseBubble.h"
#include "bubbles/BubbleKinds.h"
#include "bubbles/BubbleLightning.h"
#include "bubbles/FallingBall.h"
#include "bubbles/PlainBubble.h"
#include "bubbles/SkeletalEffects.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "bubbles/ParticlePresets.h"
#include "platform/world/ParticleSystem.h"

namespace hp {

BubbleTemplates::Settings BubbleTemplates::settings;

void BubbleTemplates::Register(BubbleType type, Builder builder) {
    // Works on a copy of the record, so the picture and the reaction flags survive when only the
    // builder is replaced.
    BubbleKind kind = BubbleKinds::Of(type);
    kind.builder = std::move(builder);
    BubbleKinds::Register(type, std::move(kind));
}

bool BubbleTemplates::HasKind(BubbleType type) { return static_cast<bool>(BubbleKinds::Of(type).builder); }

std::string_view BubbleTemplates::PictureForType(BubbleType type) { return BubbleKinds::Of(type).picture; }

void BubbleTemplates::Dress(GameObject* o, BaseBubble& bubble, std::string_view picture) {
    o->setTag(std::string(Tag::Bubble));
    o->setLayer(settings.hangingLayer);
    // The picture sits on a child so that it can be scaled without the collider, as the target's
    // pulse does.
    GameObject* avatar = GameObject::create("Avatar", &o->transform());
    auto* sprite = avatar->addComponent<SpriteRenderer>(Resources::loadTexture(picture));
    // With the default settings the picture is 64 * 128 / 120, about 68.3 wide, over a collider 60
    // across.
    sprite->setSize({settings.pictureSize, settings.pictureSize});
    sprite->setSortingLayer(std::string(PictureLayer::HangingChild));
    auto* collider = o->addComponent<CircleCollider2D>(settings.colliderRadius);
    bubble.Avatar = sprite;
    bubble.collider = collider;
    bubble.InitAvatarScale = avatar->transform().localScale();
}

GameObject* BubbleTemplates::MakeFallingBall() {
    GameObject* o = GameObject::create(std::string(kFallingBall));
    o->setTag(std::string(kFallingTag));
    o->setLayer(settings.fallingLayer);
    GameObject* picture = GameObject::create("Picture", &o->transform());
    // Created without a texture, so the picture has to be set on each falling copy. Order 1 draws
    // it over hanging pictures of order 0 in the same sorting layer.
    auto* sprite = picture->addComponent<SpriteRenderer>();
    sprite->setSize({settings.pictureSize, settings.pictureSize});
    sprite->setSortingLayer(std::string(PictureLayer::HangingChild));
    sprite->orderInLayer = 1;
    auto* collider = o->addComponent<CircleCollider2D>(settings.fallingRadius);
    collider->setBounciness(0.4f);
    auto* body = o->addComponent<Rigidbody2D>();
    body->setGravityScale(1);
    o->addComponent<FallingBall>();
    return o;
}

void BubbleTemplates::RegisterAll(ObjectPool& pool, int preloadColor) {
    for (BubbleType type : EnumValues<BubbleType>::values) {
        const BubbleKind& kind = BubbleKinds::Of(type);
        // A kind without a builder gets no template under its own name.
        if (!kind.builder) continue;
        // Only Color is built ahead; the other kinds start with none.
        const int preload = type == BubbleType::Color ? preloadColor : 0;
        pool.registerTemplate(std::string(BubbleTypeName(type)), kind.builder, preload);
    }
    pool.registerTemplate(std::string(kPlain), [] { return MakeBubble<PlainBubble>("Plain", "Pictures/bubble_blank"); });
    pool.registerTemplate(std::string(kFallingBall), [] { return MakeFallingBall(); });
    pool.registerTemplate(std::string(BubbleLightning::kEffect), [] { return BubbleLightning::MakeEffectTemplate(); });
    ParticlePresets::registerAll(pool);
    SkeletalEffects::registerAll(pool);
}

}  // namespace hp
