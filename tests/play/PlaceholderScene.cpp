/*
 * Paints its textures pixel by pixel, builds the sprites once, and leaves tweens, sequences and
 * one coroutine to move everything afterwards. The scene manager calls build for the name that
 * registerScene gave it, so registration has to come first. One ball texture is made per entry of
 * kBubbleColors, and the cluster, the trio and the pool templates share those seven. The coroutine
 * finds the pool templates only by the names "rise0" to "rise6", so both sides must form the names
 * alike.
 */
#include "PlaceholderScene.h"

#include <cmath>
#include <vector>

#include "platform/Camera.h"
#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"
#include "platform/Texture.h"
#include "platform/Tween.h"

namespace hp {
namespace {
// A shaded ball of the given colour, `size` pixels across, with a soft highlight.
std::shared_ptr<Texture> ballTexture(Color c, int size) {
    std::vector<uint8_t> px(size_t(size) * size_t(size) * 4);
    float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Pixel centres are measured from the middle in units of the radius, so d is 0 at the
            // centre and 1 on the rim.
            float dx = (x + 0.5f - r) / r, dy = (y + 0.5f - r) / r;
            float d = std::sqrt(dx * dx + dy * dy);
            // (1 - d) * r is the distance to the rim in pixels, so the ball is fully opaque from
            // two pixels inside it and clear outside.
            float alpha = clampf((1.0f - d) * r * 0.5f, 0, 1);  // anti-aliased rim
            float shade = 0.55f + 0.45f * clampf(1.0f - d, 0, 1);
            float hx = dx + 0.35f, hy = dy + 0.35f;
            // The highlight sits up and to the left of the centre and fades out at 1 / 2.8, about
            // 0.36 of a radius.
            float hl = clampf(1.0f - std::sqrt(hx * hx + hy * hy) * 2.8f, 0, 1);
            float rim = clampf((d - 0.82f) * 5.0f, 0, 1) * 0.35f;
            // Clamping before the scaling to 255 matters: shade and highlight together can pass 1,
            // which would not fit a byte.
            auto ch = [&](float v) { return uint8_t(clampf((v * shade * (1 - rim) + hl * 0.8f), 0, 1) * 255); };
            uint8_t* p = px.data() + (size_t(y) * size_t(size) + size_t(x)) * 4;
            p[0] = ch(c.r);
            p[1] = ch(c.g);
            p[2] = ch(c.b);
            p[3] = uint8_t(alpha * 255);
        }
    return Texture::fromPixels(size, size, std::move(px));
}

// A vertical gradient from `bottom` to `top`.
std::shared_ptr<Texture> gradientTexture(Color bottom, Color top, int h) {
    std::vector<uint8_t> px(size_t(h) * 4 * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 4; ++x) {
            // Row 0 is the top of the picture, so it takes `top` and the last row takes `bottom`.
            // The divisor needs h to be at least 2.
            Color c = Color::lerp(top, bottom, float(y) / float(h - 1));
            uint8_t* p = px.data() + (size_t(y) * 4 + size_t(x)) * 4;
            p[0] = uint8_t(c.r * 255);
            p[1] = uint8_t(c.g * 255);
            p[2] = uint8_t(c.b * 255);
            p[3] = 255;
        }
    return Texture::fromPixels(4, h, std::move(px));
}

// Used by index: the random picks and the pool loop run over 0 to 6, so a change in length must
// reach them too.
const Color kBubbleColors[7] = {
    Color::rgb8(235, 64, 64),  Color::rgb8(64, 120, 235), Color::rgb8(245, 210, 60), Color::rgb8(80, 200, 90),
    Color::rgb8(70, 215, 230), Color::rgb8(245, 150, 50), Color::rgb8(165, 90, 220),
};

// Rising bubbles: one leaves the bottom every so often, floats up and goes back to the pool.
Co riseLoop(ObjectPool* pool) {
    for (;;) {
        // Waiting first in each round also keeps a failed spawn, which skips the rest, from
        // looping without a pause.
        co_await wait(Random::range(0.25f, 0.6f));
        int kind = Random::range(0, 7);
        GameObject* b = pool->spawn("rise" + std::to_string(kind), Vec2{Random::range(-3.2f, 3.2f), -7.0f});
        if (!b) continue;
        float s = Random::range(0.3f, 0.6f);
        b->transform().setLocalScale(s);
        auto* sr = b->getComponent<SpriteRenderer>();
        // A bubble from the pool may have flown before, so its scale and alpha are set anew and
        // the fade starts from clear.
        sr->color.a = 0.0f;
        float dur = Random::range(3.0f, 5.0f);
        Tweens::fade(sr, 0.75f, 0.5f);
        // From -7 to 7 both ends lie beyond the camera's 6.4, so bubbles appear and vanish out of
        // sight. The despawn uses the same duration as the climb.
        Tweens::moveY(&b->transform(), 7.0f, dur).setEase(Ease::InOutSine);
        pool->despawnAfter(b, dur);
    }
}
}  // namespace

void PlaceholderScene::registerScene() { SceneManager::registerScene(kName, &PlaceholderScene::build); }

void PlaceholderScene::build() {
    GameObject* camObj = GameObject::create("Main Camera");
    auto* cam = camObj->addComponent<Camera>();
    cam->orthographicSize = 6.4f;  // 12.8 units high, 7.2 wide
    cam->backgroundColor = Color::rgb8(20, 24, 44);

    GameObject* bg = GameObject::create("Background");
    auto* bgSprite = bg->addComponent<SpriteRenderer>(
        gradientTexture(Color::rgb8(30, 40, 90), Color::rgb8(110, 170, 230), 256));
    bgSprite->setSize({7.2f, 12.8f});
    bgSprite->setSortingLayer("Background");

    std::vector<std::shared_ptr<Texture>> balls;
    for (const Color& c : kBubbleColors) balls.push_back(ballTexture(c, 96));

    // A honeycomb of bubbles in the upper half, each bobbing gently.
    GameObject* cluster = GameObject::create("Cluster");
    cluster->transform().setLocalPosition({0, 2.2f});
    const int rows = 6;
    // 0.866 is about half the square root of 3, the row spacing at which round bubbles nest.
    const float cell = 0.78f, pitch = cell * 0.866f;
    for (int row = 0; row < rows; ++row) {
        int cols = (row & 1) ? 7 : 8;
        for (int col = 0; col < cols; ++col) {
            // Centring each row by its own count shifts the odd ones by half a cell: eight columns
            // start at -2.73, seven at -2.34.
            float x = (col - (cols - 1) * 0.5f) * cell;
            float y = (rows * 0.5f - row) * pitch;
            GameObject* b = GameObject::create("Bubble", &cluster->transform());
            b->transform().setLocalPosition({x, y});
            auto* sr = b->addComponent<SpriteRenderer>(balls[size_t(Random::range(0, 7))]);
            sr->setSize({cell * 0.98f, cell * 0.98f});
            b->transform().setLocalScale(0.0f);
            // Bubbles pop in one after another in reading order; the last, row 5 and column 6,
            // waits 0.04 * 46 = 1.84 seconds.
            float delay = 0.04f * float(row * 8 + col);
            Tweens::scale(&b->transform(), 1.0f, 0.45f).setEase(Ease::OutBack).setDelay(delay);
            Tweens::localMoveY(&b->transform(), y + 0.08f, 1.2f)
                .setEase(Ease::InOutSine)
                .setLoops(-1, LoopType::Yoyo)
                .setDelay(delay + Random::range(0.0f, 0.6f));
        }
    }

    // Three big bubbles near the bottom, pulsing in a sequence.
    GameObject* trio = GameObject::create("Trio");
    trio->transform().setLocalPosition({0, -3.6f});
    for (int i = 0; i < 3; ++i) {
        GameObject* b = GameObject::create("Big", &trio->transform());
        b->transform().setLocalPosition({(i - 1) * 1.8f, 0});
        auto* sr = b->addComponent<SpriteRenderer>(balls[size_t(i * 2)]);
        sr->setSize({1.4f, 1.4f});
        sr->setSortingLayer("Foreground");
        Sequence seq = Tweens::sequence();
        // The two pauses add up to 0.9 for every i, so each loop lasts 1.75 seconds and the three
        // stay 0.3 seconds apart.
        seq.appendInterval(0.3f * float(i))
            .append(Tweens::scale(&b->transform(), 1.15f, 0.35f).setEase(Ease::OutQuad))
            .append(Tweens::scale(&b->transform(), 1.0f, 0.5f).setEase(Ease::OutBounce))
            .appendInterval(0.9f - 0.3f * float(i));
        seq.setLoops(-1).setTarget(b);
    }

    // Pooled rising bubbles behind the cluster.
    GameObject* poolObj = GameObject::create("Pool");
    auto* pool = poolObj->addComponent<ObjectPool>();
    for (int k = 0; k < 7; ++k) {
        auto tex = balls[size_t(k)];
        // The texture is captured by value because the pool calls this factory after `balls` is
        // gone.
        pool->registerTemplate("rise" + std::to_string(k), [tex] {
            GameObject* o = GameObject::create("Rising");
            auto* sr = o->addComponent<SpriteRenderer>(tex);
            sr->setSize({0.8f, 0.8f});
            sr->setSortingLayer("Background");
            sr->orderInLayer = 1;
            return o;
        });
    }
    startCoroutine(poolObj, riseLoop(pool));
}

}  // namespace hp
