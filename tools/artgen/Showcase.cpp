#include "Showcase.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "platform/Texture.h"
#include "platform/world/CharacterAnimator.h"
#include "play/HamsterCharacter.h"
#include "platform/world/LineRenderer.h"
#include "bubbles/ParticlePresets.h"
#include "platform/world/ParticleSystem.h"

namespace hp::art {

namespace {
constexpr float kCell = 1.0f / 11.0f;  // a bubble's diameter: eleven across the screen
const float kRowStep = kCell * 0.8660254f;

SpriteRenderer* sprite(const std::string& picture, Vec2 at, float size, const char* layer = "Default", int order = 0,
                       float rotation = 0) {
    GameObject* o = GameObject::create(picture);
    o->transform().setPosition(at);
    o->transform().setLocalRotation(rotation);
    auto* s = o->addComponent<SpriteRenderer>(Resources::loadTexture("Pictures/" + picture));
    if (s->sprite()) {
        const float aspect = float(s->sprite()->height()) / float(s->sprite()->width());
        s->setSize({size, size * aspect});
    }
    s->setSortingLayer(layer);
    s->orderInLayer = order;
    return s;
}

Vec2 cell(int row, int col) {
    const float x0 = -0.5f + kCell * 0.5f + ((row & 1) ? kCell * 0.5f : 0.0f);
    return {x0 + col * kCell, 0.83f - row * kRowStep};
}

void effect(const std::string& name, Vec2 at, float age, Color tint = Color::white()) {
    GameObject* fx = ParticlePresets::create(name);
    fx->transform().setPosition(at);
    auto systems = fx->getComponentsInChildren<ParticleSystem>();
    systems.front()->setStartColor(tint);
    for (ParticleSystem* p : systems) {
        p->play(false);
        for (float t = 0; t < age; t += 1.0f / 60) p->simulate(1.0f / 60);
    }
}
}  // namespace

bool Showcase::render(const std::string& outPng, int background, std::string* error) {
    EngineConfig cfg;
    cfg.headless = true;
    cfg.headlessAlwaysDraw = true;
    cfg.seed = 7;
    cfg.seedGiven = true;
    Engine engine(cfg);
    if (!engine.init(error)) return false;

    GameObject* camObj = GameObject::create("Camera");
    auto* cam = camObj->addComponent<Camera>();
    cam->orthographicSize = 0.5f * 1280.0f / 720.0f;  // one unit across the screen

    sprite("background_" + std::to_string(background), {0, 0}, 1.0f, "Background");

    // The field: every kind of the field in the first rows, colour bubbles below.
    const std::vector<std::vector<std::string>> rows = {
        {"bubble_red", "bubble_blue", "bubble_yellow", "bubble_green", "bubble_cyan", "bubble_orange", "bubble_purple",
         "bubble_blank", "bubble_target", "rainbow_flower", "bubble_plus3"},
        {"ice_block", "ice_block_crack1", "ice_block_crack2", "brick", "brick_crack1", "brick_crack2", "iron",
         "magic_brick", "bubble_warp", "bubble_bomb"},
        {"bubble_bomb_big", "bubble_fire", "bubble_lightning", "bubble_red", "bubble_red", "bubble_blue", "bubble_green",
         "bubble_green", "bubble_yellow", "bubble_purple", "bubble_cyan"},
        {"bubble_orange", "bubble_orange", "bubble_blue", "bubble_blue", "bubble_cyan", "", "bubble_yellow",
         "bubble_purple", "bubble_red", "bubble_green"},
        {"bubble_green", "bubble_yellow", "bubble_purple", "", "", "", "", "bubble_cyan", "bubble_blue", "bubble_red",
         "bubble_orange"},
    };
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[r].size()); ++c)
            if (!rows[r][c].empty()) sprite(rows[r][c], cell(r, c), kCell, "Default", 0);
    // Overlays: ice over a colour bubble, the warp swirl over a colour.
    sprite("bubble_blue", cell(3, 5), kCell, "Default", 0);
    sprite("ice_cover", cell(3, 5), kCell, "HangingChild", 0);
    sprite("bubble_purple", cell(4, 3), kCell, "Default", 0);
    sprite("warp_overlay", cell(4, 3), kCell, "HangingChild", 0);
    sprite("bubble_green", cell(4, 4), kCell, "Default", 0);
    sprite("ice_cover_crack1", cell(4, 4), kCell, "HangingChild", 0);

    // Pops and blasts caught mid-air.
    effect("SparkExplosion2D", cell(4, 5), 0.12f, Color::rgb8(0, 110, 255));
    effect("ExplosionFireballFire", cell(4, 6) + Vec2(0, -0.02f), 0.18f);
    effect("effect_rainbow", cell(5, 2), 0.2f);
    effect("effect_brick", cell(5, 8), 0.15f);
    effect("Confetti", {0.2f, 0.35f}, 0.7f);

    // The special bullets and the blade in a row, with their names' order.
    const char* bullets[] = {"bullet_hammer", "bullet_bomb", "bullet_triple_bomb", "bullet_dynamite",
                             "bullet_rainbow", "bullet_shuriken", "bullet_light", "blade"};
    for (int i = 0; i < 8; ++i) sprite(bullets[i], {-0.4375f + i * 0.125f, -0.12f}, 0.11f, "Default", 2);
    sprite("bird", {0.36f, 0.05f}, 0.09f, "Foreground", 0);
    sprite("hex_highlight", cell(5, 5), kCell * 1.05f, "Effects", 0);

    // The cannon with a red ball in the muzzle and its dotted guide line.
    const Vec2 muzzle{0.0f, -0.62f};
    const float aim = 28.0f;  // degrees to the left of straight up
    GameObject* barrel = GameObject::create("barrel");
    barrel->transform().setPosition({0, -0.73f});
    barrel->transform().setLocalRotation(aim);
    auto* bs = barrel->addComponent<SpriteRenderer>(Resources::loadTexture("Pictures/cannon_barrel"));
    bs->setSize({0.112f * 1.1f, 0.176f * 1.1f});
    bs->pivot = {0.5f, 0.2f};
    bs->orderInLayer = 5;
    sprite("cannon_base", {0, -0.79f}, 0.3f, "Default", 6);
    const Vec2 dir{-std::sin(aim * kDeg2Rad), std::cos(aim * kDeg2Rad)};
    const Vec2 tip = Vec2(0, -0.73f) + dir * (0.176f * 1.1f * 0.72f);
    sprite("bubble_red", tip, kCell, "Default", 7);
    (void)muzzle;
    GameObject* lineObj = GameObject::create("GuideLiner");
    auto* line = lineObj->addComponent<LineRenderer>();
    const Vec2 start = tip + dir * 0.06f;
    const float toWall = (-0.5f + 0.03f - start.x) / dir.x;
    const Vec2 bend = start + dir * toWall;
    const Vec2 end = bend + Vec2(-dir.x, dir.y) * 0.42f;
    line->setPositions({start, bend, end});
    line->setWidth(0.032f);
    line->textureScale = {1.0f / 0.032f, 1};
    line->setTexture(Resources::loadTexture("Pictures/guide_dot_1"));
    line->orderInLayer = 3;
    line->textureOffset = {-0.3f, 0};

    // A flying yellow ball with its trail.
    GameObject* trail = ParticlePresets::create("BallTrail");
    auto* tps = trail->getComponent<ParticleSystem>();
    tps->setStartColor(Color::rgb8(255, 230, 90, 200));
    for (ParticleSystem* p : trail->getComponentsInChildren<ParticleSystem>()) p->play(false);
    for (int i = 0; i < 24; ++i) {
        const Vec2 at = Vec2(0.33f, -0.45f) + Vec2(-0.35f, 1.0f).normalized() * (0.012f * i);
        trail->transform().setPosition(at);
        for (ParticleSystem* p : trail->getComponentsInChildren<ParticleSystem>()) p->simulate(1.0f / 60);
    }
    sprite("bubble_yellow", trail->transform().position(), kCell, "Effects", 5);

    // The hamster beside the cannon, holding the next ball, and the guide dots of every colour.
    GameObject* hamster = HamsterCharacter::create();
    hamster->transform().setPosition({-0.3f, -0.88f});
    hamster->transform().setLocalScale(0.085f);
    auto* anim = hamster->getComponent<CharacterAnimator>();
    anim->setSorting("Foreground", 0);
    anim->setAnimation(0, "carryball_green", true);
    anim->advance(0.3f);
    GameObject* winner = HamsterCharacter::create();
    winner->transform().setPosition({0.32f, -0.88f});
    winner->transform().setLocalScale(0.07f);
    auto* wanim = winner->getComponent<CharacterAnimator>();
    wanim->setSorting("Foreground", 20);
    wanim->setAnimation(0, "win", true);
    wanim->advance(0.35f);
    const char* dots[] = {"guide_dot_0", "guide_dot_1", "guide_dot_2", "guide_dot_3", "guide_dot_4", "guide_dot_5", "guide_dot_7"};
    for (int i = 0; i < 7; ++i) sprite(dots[i], {0.17f + i * 0.045f, -0.3f}, 0.04f, "Foreground", 0);

    engine.step();
    return engine.saveScreenshot(outPng, error);
}

}  // namespace hp::art
