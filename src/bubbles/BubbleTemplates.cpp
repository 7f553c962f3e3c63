#include "bubbles/BubbleTemplates.h"

#include <map>

#include "bubbles/BaseBubble.h"
#include "bubbles/BubbleIceColor.h"
#include "bubbles/BubbleNormalColor.h"
#include "bubbles/BubbleWarp.h"
#include "bubbles/FallingBall.h"
#include "bubbles/PlainBubble.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/world/ParticlePresets.h"
#include "platform/world/ParticleSystem.h"

namespace hp {

BubbleTemplates::Settings BubbleTemplates::settings;

namespace {

std::map<BubbleType, BubbleTemplates::Builder>& registry() {
    static std::map<BubbleType, BubbleTemplates::Builder> r;
    return r;
}

// The kinds of the game. A new kind is one more line here (or a Register call).
void registerBuiltIns() {
    auto& r = registry();
    if (!r.count(BubbleType::Color))
        r[BubbleType::Color] = [] { return BubbleTemplates::MakeBubble<BubbleNormalColor>("Color", "Pictures/bubble_red"); };
    if (!r.count(BubbleType::ColorIce))
        r[BubbleType::ColorIce] = [] { return BubbleIceColor::MakeTemplate(); };
    if (!r.count(BubbleType::Warp))
        r[BubbleType::Warp] = [] { return BubbleTemplates::MakeBubble<BubbleWarp>("Warp", "Pictures/bubble_warp"); };
}

}  // namespace

void BubbleTemplates::Register(BubbleType type, Builder builder) { registry()[type] = std::move(builder); }

bool BubbleTemplates::HasKind(BubbleType type) {
    registerBuiltIns();
    return registry().count(type) != 0;
}

const char* BubbleTemplates::PictureForType(BubbleType type) {
    switch (type) {
        case BubbleType::Target: return "Pictures/bubble_target";
        case BubbleType::MagicBrick: return "Pictures/magic_brick";
        case BubbleType::Brick: return "Pictures/brick";
        case BubbleType::Lightning: return "Pictures/bubble_lightning";
        case BubbleType::RainbowFlower: return "Pictures/rainbow_flower";
        case BubbleType::Ice: return "Pictures/ice_block";
        case BubbleType::Iron: return "Pictures/iron";
        case BubbleType::Bubble: return "Pictures/bubble_blank";
        case BubbleType::BombH: return "Pictures/bubble_bomb";
        case BubbleType::BombH3: return "Pictures/bubble_bomb_big";
        case BubbleType::Plus3: return "Pictures/bubble_plus3";
        case BubbleType::Fire: return "Pictures/bubble_fire";
        case BubbleType::Dynamite: return "Pictures/bullet_dynamite";
        case BubbleType::Hammer: return "Pictures/bullet_hammer";
        case BubbleType::Bomb: return "Pictures/bullet_bomb";
        case BubbleType::Bomb3: return "Pictures/bullet_triple_bomb";
        case BubbleType::Rainbow: return "Pictures/bullet_rainbow";
        case BubbleType::Shuriken: return "Pictures/bullet_shuriken";
        case BubbleType::LightBullet: return "Pictures/bullet_light";
        case BubbleType::Warp: return "Pictures/bubble_warp";
        case BubbleType::Color:
        case BubbleType::ColorIce:
        case BubbleType::BulletStart:
        case BubbleType::Magic: break;
    }
    return "Pictures/bubble_blank";
}

void BubbleTemplates::Dress(GameObject* o, BaseBubble& bubble, std::string_view picture) {
    o->setTag(std::string(Tag::Bubble));
    o->setLayer(settings.hangingLayer);
    GameObject* avatar = GameObject::create("Avatar", &o->transform());
    auto* sprite = avatar->addComponent<SpriteRenderer>(Resources::loadTexture(picture));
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
    registerBuiltIns();
    for (const auto& [type, builder] : registry()) {
        const int preload = type == BubbleType::Color ? preloadColor : 0;
        pool.registerTemplate(std::string(BubbleTypeName(type)), builder, preload);
    }
    pool.registerTemplate(std::string(kPlain), [] { return MakeBubble<PlainBubble>("Plain", "Pictures/bubble_blank"); });
    pool.registerTemplate(std::string(kFallingBall), [] { return MakeFallingBall(); });
    ParticlePresets::registerAll(pool);
}

}  // namespace hp
