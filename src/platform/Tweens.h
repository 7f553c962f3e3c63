#pragma once
// Makes, updates and kills tweens (see Tween.h for their timing and lifetime).
//
// Value tweens drive any float, Vec2 or Color through a setter; the helpers
// drive a transform or a sprite and take its object as their target. The
// engine calls `update` once per frame, after the timed sequences.
#include <cstddef>
#include <functional>

#include "platform/Math.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"

namespace hp {

class Transform;
class SpriteRenderer;
class Sequence;

class Tweens {
public:
    // From a fixed start value to `to` over `duration` seconds.
    static Tween to(float from, float to, float duration, std::function<void(float)> set);
    static Tween to(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> set);
    static Tween to(Color from, Color to, float duration, std::function<void(Color)> set);
    // From the getter's value when the tween starts.
    static Tween to(std::function<float()> get, std::function<void(float)> set, float to, float duration);
    static Tween to(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration);
    static Tween to(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);

    // Transform helpers (target: the transform's object). World and local positions.
    static Tween move(Transform* t, Vec2 to, float duration);
    static Tween moveX(Transform* t, float x, float duration);
    static Tween moveY(Transform* t, float y, float duration);
    static Tween localMove(Transform* t, Vec2 to, float duration);
    static Tween localMoveX(Transform* t, float x, float duration);
    static Tween localMoveY(Transform* t, float y, float duration);
    static Tween localMoveZ(Transform* t, float z, float duration);
    static Tween scale(Transform* t, Vec2 to, float duration);
    static Tween scale(Transform* t, float to, float duration);
    // Rotation in degrees to the literal value (0 -> 360 is one full turn; no shortest path).
    static Tween rotate(Transform* t, float degrees, float duration);
    static Tween localRotate(Transform* t, float degrees, float duration);
    // Moves to `to` while hopping `numJumps` times `power` units high.
    static Tween jump(Transform* t, Vec2 to, float power, int numJumps, float duration);
    static Tween localJump(Transform* t, Vec2 to, float power, int numJumps, float duration);
    // Random shake of the local scale / position around its start value, fading
    // out and ending on the start value; `vibrato` shakes per second,
    // `randomness` (0..180 degrees) how far each direction may turn from the opposite of the last.
    static Tween shakeScale(Transform* t, float duration, float strength, int vibrato = 10, float randomness = 90);
    static Tween shakePosition(Transform* t, float duration, float strength, int vibrato = 10, float randomness = 90);
    // Sprite helpers (target: the sprite's object).
    static Tween fade(SpriteRenderer* s, float alpha, float duration);
    static Tween color(SpriteRenderer* s, Color to, float duration);

    // An empty sequence to fill (see Sequence.h).
    static Sequence sequence();
    // A tween that only waits (useful in sequences or as a timer with onComplete).
    static Tween delay(float seconds);

    // Kills every tween whose target is `target`; returns how many.
    static int kill(GameObject* target, bool complete = false);
    // Kills `target`'s tweens and those of every object below it (pool returns).
    static int killTree(GameObject* target);
    static bool isTweening(const GameObject* target);
    static size_t count();

    // Engine hook: advances every tween by the frame's scaled and unscaled time.
    static void update(float dt, float unscaledDt);
    static void clear();
};

}  // namespace hp
