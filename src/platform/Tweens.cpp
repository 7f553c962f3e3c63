/*
 * Builds tweens as records in TweenCore's shared list, then steps, counts and kills them by
 * walking that list. A factory fills a record with its duration, target and driver, and hands back
 * a handle made from the record's id. update() advances each running record's clock and passes the
 * time after the delay to gotoPos(); at the end it calls fireComplete(). The driver's capture()
 * must run before its apply(), as that is where the start value is read. Records that are over
 * leave the list in the sweep that ends update(), so the loops here can go by index.
 */
#include "platform/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/TweenCore.h"

namespace hp {

namespace {
// GetterDriver picks its distance and its blend by overload on T, so a further value type needs
// both a distanceOf and a lerpOf.
float distanceOf(float a, float b) { return std::fabs(b - a); }
float distanceOf(Vec2 a, Vec2 b) { return Vec2::distance(a, b); }
// The largest change of a single channel, not the sum: from (0, 0, 0, 1) to (1, 0.5, 0, 1) the
// distance is 1.
float distanceOf(Color a, Color b) {
    return std::max({std::fabs(b.r - a.r), std::fabs(b.g - a.g), std::fabs(b.b - a.b), std::fabs(b.a - a.a)});
}
float lerpOf(float a, float b, float t) { return lerpf(a, b, t); }
Vec2 lerpOf(Vec2 a, Vec2 b, float t) { return Vec2::lerp(a, b, t); }
Color lerpOf(Color a, Color b, float t) { return Color::lerp(a, b, t); }

// From the getter's value at the start to a fixed end, through the setter.
template <class T>
class GetterDriver final : public TweenDriver {
public:
    GetterDriver(std::function<T()> get, std::function<void(T)> set, T to)
        : get_(std::move(get)), set_(std::move(set)), to_(to) {}
    // Until this has run, from_ is a default T, and apply() would blend from that instead of the
    // real start.
    float capture() override {
        from_ = get_();
        return distanceOf(from_, to_);
    }
    void apply(float e) override { set_(lerpOf(from_, to_, e)); }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T from_{};
    T to_;
};

// The target goes through setTarget() because the list tallies targets, and mayTarget() answers
// from that tally. A null target is allowed, but then neither kill() nor killTree() finds the
// tween.
template <class T>
Tween makeFromGetter(std::function<T()> get, std::function<void(T)> set, T to, float duration, GameObject* target) {
    TweenCore& c = TweenCore::make();
    c.durationParam = duration;
    c.setTarget(target);
    c.driver = std::make_unique<GetterDriver<T>>(std::move(get), std::move(set), to);
    return Tween(c.id);
}

// A getter that returns the fixed start lets these tweens share the driver of those that read a
// live value.
template <class T>
Tween makeFromValue(T from, T to, float duration, std::function<void(T)> set) {
    return makeFromGetter<T>([from] { return from; }, std::move(set), to, duration, nullptr);
}

GameObject* ownerOf(Transform* t) { return t ? t->gameObject() : nullptr; }

// Offsets of a fading random shake, ending on zero.
std::vector<Vec2> shakePoints(float duration, float strength, int vibrato, float randomness) {
    // Number of steps, with one point more than that: vibrato 10 over 0.5 s gives n = 5 and six
    // points, four of them offsets between the two zeros. The minimum of 2 leaves at least one
    // offset and keeps n - 1 from being zero in the fade.
    int n = std::max(2, int(std::lround(vibrato * duration)));
    std::vector<Vec2> pts;
    pts.reserve(size_t(n) + 1);
    pts.push_back({0, 0});
    float angle = Random::range(0.0f, 360.0f);
    randomness = clampf(randomness, 0, 180);
    for (int i = 1; i < n; ++i) {
        // Falls evenly from full strength: for n = 5 the four offsets get 1, 0.75, 0.5 and 0.25 of
        // it.
        float fade = 1.0f - float(i - 1) / float(n - 1);
        // Half a turn from the last direction, give or take the randomness. At 0 the shake stays
        // on one line; at 90 a direction of 30 degrees is followed by one between 120 and 300.
        float a = (angle + 180 + Random::range(-randomness, randomness)) * kDeg2Rad;
        angle = a * kRad2Deg;
        pts.push_back(Vec2{std::cos(a), std::sin(a)} * (strength * fade));
    }
    pts.push_back({0, 0});
    return pts;
}

// Finds the point at progress e on the path through pts, which needs at least two points. With six
// points, e = 0.5 gives f = 2.5, halfway between points 2 and 3. At e = 1 the index is held at 4
// with a fraction of 1, so the last point is reached without reading past the end.
Vec2 along(const std::vector<Vec2>& pts, float e) {
    float f = clampf(e, 0, 1) * float(pts.size() - 1);
    size_t i = std::min(size_t(f), pts.size() - 2);
    return Vec2::lerp(pts[i], pts[i + 1], f - float(i));
}

// A shake of the local scale or position around its start value.
class ShakeDriver final : public TweenDriver {
public:
    ShakeDriver(Transform* t, std::vector<Vec2> pts, bool scale) : t_(t), pts_(std::move(pts)), scale_(scale) {}
    float capture() override {
        start_ = scale_ ? t_->localScale() : t_->localPosition();
        return 0.0f;
    }
    // Each step is set from the captured start, not from the current value, so offsets don't add
    // up and the last zero point brings the start value back.
    void apply(float e) override {
        Vec2 v = start_ + along(pts_, e);
        if (scale_) t_->setLocalScale(v);
        else t_->setLocalPosition(v);
    }

private:
    // Not owned: the transform must live through every step. Its object is the tween's target, so
    // kill() and killTree() can end the tween first.
    Transform* t_;
    Vec2 start_{};
    std::vector<Vec2> pts_;
    bool scale_;
};

// The points are drawn once, here, so a looping shake repeats the same path. They are evenly
// spaced and already carry the fade, hence the linear ease: another one would bunch the shakes
// together.
Tween makeShake(Transform* t, float duration, float strength, int vibrato, float randomness, bool scale) {
    if (!t) return {};
    TweenCore& c = TweenCore::make();
    c.durationParam = duration;
    c.setTarget(t->gameObject());
    c.ease = Ease::Linear;
    c.driver = std::make_unique<ShakeDriver>(t, shakePoints(duration, strength, vibrato, randomness), scale);
    return Tween(c.id);
}

// A move to `to` that hops `hops` times `power` units high on the way.
class JumpDriver final : public TweenDriver {
public:
    JumpDriver(Transform* t, Vec2 to, float power, int hops, bool local)
        : t_(t), to_(to), power_(power), hops_(hops), local_(local) {}
    // The straight distance; the height of the hops doesn't count towards it.
    float capture() override {
        from_ = local_ ? t_->localPosition() : t_->position();
        return Vec2::distance(from_, to_);
    }
    void apply(float e) override {
        Vec2 p = Vec2::lerp(from_, to_, e);
        // f is the progress within the current hop, and 4f(1 - f) is an arc that is 0 at both ends
        // and 1 in the middle. With two hops, e = 0.25 gives f = 0.5 and the full power, and e =
        // 0.5 gives f = 0, back on the straight line. Hops share out the eased progress, not the
        // time, so under an ease that slows down the later hops last longer.
        float h = clampf(e, 0, 1) * float(hops_);
        float f = h - std::floor(h);
        if (e >= 1) f = 0;
        p.y += power_ * 4.0f * f * (1.0f - f);
        if (local_) t_->setLocalPosition(p);
        else t_->setPosition(p);
    }

private:
    Transform* t_;
    Vec2 from_{}, to_;
    float power_;
    int hops_;
    bool local_;
};

Tween makeJump(Transform* t, Vec2 to, float power, int numJumps, float duration, bool local) {
    if (!t) return {};
    TweenCore& c = TweenCore::make();
    c.durationParam = duration;
    c.setTarget(t->gameObject());
    // A count of zero or less becomes one hop; with zero the arc would vanish and leave a plain
    // move.
    c.driver = std::make_unique<JumpDriver>(t, to, power, std::max(1, numJumps), local);
    return Tween(c.id);
}
}  // namespace

Tween Tweens::to(float from, float to, float d, std::function<void(float)> set) { return makeFromValue(from, to, d, std::move(set)); }
Tween Tweens::to(Vec2 from, Vec2 to, float d, std::function<void(Vec2)> set) { return makeFromValue(from, to, d, std::move(set)); }
Tween Tweens::to(Color from, Color to, float d, std::function<void(Color)> set) { return makeFromValue(from, to, d, std::move(set)); }
// These tweens have no target, so the caller must keep whatever get and set capture alive for as
// long as the tween may run.
Tween Tweens::to(std::function<float()> get, std::function<void(float)> set, float to, float d) {
    return makeFromGetter<float>(std::move(get), std::move(set), to, d, nullptr);
}
Tween Tweens::to(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float d) {
    return makeFromGetter<Vec2>(std::move(get), std::move(set), to, d, nullptr);
}
Tween Tweens::to(std::function<Color()> get, std::function<void(Color)> set, Color to, float d) {
    return makeFromGetter<Color>(std::move(get), std::move(set), to, d, nullptr);
}

Tween Tweens::move(Transform* t, Vec2 to, float d) {
    if (!t) return {};
    return makeFromGetter<Vec2>([t] { return t->position(); }, [t](Vec2 v) { t->setPosition(v); }, to, d, ownerOf(t));
}
// The setter reads y again at each step instead of keeping it from the start, so a moveY() on the
// same transform can run at the same time.
Tween Tweens::moveX(Transform* t, float x, float d) {
    if (!t) return {};
    return makeFromGetter<float>([t] { return t->position().x; },
                                 [t](float v) { t->setPosition({v, t->position().y}); }, x, d, ownerOf(t));
}
Tween Tweens::moveY(Transform* t, float y, float d) {
    if (!t) return {};
    return makeFromGetter<float>([t] { return t->position().y; },
                                 [t](float v) { t->setPosition({t->position().x, v}); }, y, d, ownerOf(t));
}
Tween Tweens::localMove(Transform* t, Vec2 to, float d) {
    if (!t) return {};
    return makeFromGetter<Vec2>([t] { return t->localPosition(); }, [t](Vec2 v) { t->setLocalPosition(v); }, to, d,
                                ownerOf(t));
}
Tween Tweens::localMoveX(Transform* t, float x, float d) {
    if (!t) return {};
    return makeFromGetter<float>([t] { return t->localPosition().x; },
                                 [t](float v) { t->setLocalPosition({v, t->localPosition().y}); }, x, d, ownerOf(t));
}
Tween Tweens::localMoveY(Transform* t, float y, float d) {
    if (!t) return {};
    return makeFromGetter<float>([t] { return t->localPosition().y; },
                                 [t](float v) { t->setLocalPosition({t->localPosition().x, v}); }, y, d, ownerOf(t));
}
Tween Tweens::localMoveZ(Transform* t, float z, float d) {
    if (!t) return {};
    return makeFromGetter<float>([t] { return t->localZ(); }, [t](float v) { t->setLocalZ(v); }, z, d, ownerOf(t));
}
Tween Tweens::scale(Transform* t, Vec2 to, float d) {
    if (!t) return {};
    return makeFromGetter<Vec2>([t] { return t->localScale(); }, [t](Vec2 v) { t->setLocalScale(v); }, to, d, ownerOf(t));
}
Tween Tweens::scale(Transform* t, float to, float d) { return scale(t, Vec2{to, to}, d); }
// Blends the plain numbers: when rotation() reads 350, a target of 10 turns back by 340 degrees,
// while 370 goes forward by 20.
Tween Tweens::rotate(Transform* t, float deg, float d) {
    if (!t) return {};
    return makeFromGetter<float>([t] { return t->rotation(); }, [t](float v) { t->setRotation(v); }, deg, d, ownerOf(t));
}
Tween Tweens::localRotate(Transform* t, float deg, float d) {
    if (!t) return {};
    return makeFromGetter<float>([t] { return t->localRotation(); }, [t](float v) { t->setLocalRotation(v); }, deg, d,
                                 ownerOf(t));
}
Tween Tweens::jump(Transform* t, Vec2 to, float power, int n, float d) { return makeJump(t, to, power, n, d, false); }
Tween Tweens::localJump(Transform* t, Vec2 to, float power, int n, float d) { return makeJump(t, to, power, n, d, true); }
Tween Tweens::shakeScale(Transform* t, float d, float strength, int vibrato, float randomness) {
    return makeShake(t, d, strength, vibrato, randomness, true);
}
Tween Tweens::shakePosition(Transform* t, float d, float strength, int vibrato, float randomness) {
    return makeShake(t, d, strength, vibrato, randomness, false);
}
Tween Tweens::fade(SpriteRenderer* s, float alpha, float d) {
    if (!s) return {};
    return makeFromGetter<float>([s] { return s->color.a; }, [s](float a) { s->color.a = a; }, alpha, d, s->gameObject());
}
// Writes alpha too, so beside a running fade() on the same sprite, whichever is stepped later in
// the frame decides the alpha.
Tween Tweens::color(SpriteRenderer* s, Color to, float d) {
    if (!s) return {};
    return makeFromGetter<Color>([s] { return s->color; }, [s](Color c) { s->color = c; }, to, d, s->gameObject());
}

Sequence Tweens::sequence() {
    TweenCore& c = TweenCore::make();
    c.isSequence = true;
    c.ease = Ease::Linear;
    return Sequence(c.id);
}

// The wait is the tween's duration, not its `delay` field, so it has a length of its own; without
// a driver no value is set meanwhile.
Tween Tweens::delay(float seconds) {
    TweenCore& c = TweenCore::make();
    c.durationParam = seconds;
    c.ease = Ease::Linear;
    return Tween(c.id);
}

int Tweens::kill(GameObject* target, bool complete) {
    if (!target || !TweenCore::mayTarget(target)) return 0;  // no tween of it is listed: nothing to do
    int n = 0;
    auto& list = TweenCore::all();
    // The index and the size read on each pass hold up even if a kill leads to new tweens and the
    // list's storage moves. `t` stays valid then too, since each record is its own allocation.
    for (size_t i = 0; i < list.size(); ++i) {
        TweenCore& t = *list[i];
        if (t.active && t.target() == target) {
            TweenCore::killCore(t, complete);
            ++n;
        }
    }
    return n;
}

int Tweens::killTree(GameObject* root) {
    if (!root || !TweenCore::anyTargeted()) return 0;
    // First only whether a listed tween may have a target in the subtree (most pooled copies have none).
    bool anyTweened = false;
    // Relies on the visit stopping at the first false: the flag is overwritten for each object, so
    // going on after a hit could lose it.
    root->visit(true, [&anyTweened](const GameObject& o) {
        anyTweened = TweenCore::mayTarget(&o);
        return !anyTweened;
    });
    if (!anyTweened) return 0;
    // The subtree as a sorted list (a pooled copy has a handful of objects; no set node per object).
    std::vector<const GameObject*> tree;
    root->visit(true, [&](const GameObject& o) {
        tree.push_back(&o);
        return true;
    });
    // std::less orders pointers to unrelated objects, which a plain < doesn't promise. The sort
    // and the binary search must use the same order.
    const std::less<const GameObject*> before;
    std::sort(tree.begin(), tree.end(), before);
    int n = 0;
    auto& list = TweenCore::all();
    for (size_t i = 0; i < list.size(); ++i) {
        TweenCore& t = *list[i];
        if (t.active && t.target() && std::binary_search(tree.begin(), tree.end(), t.target(), before)) {
            TweenCore::killCore(t, false);
            ++n;
        }
    }
    return n;
}

// Only `active` is tested, so a tween that is paused or still in its delay counts as well.
bool Tweens::isTweening(const GameObject* target) {
    if (!target || !TweenCore::mayTarget(target)) return false;
    for (auto& t : TweenCore::all())
        if (t->active && t->target() == target) return true;
    return false;
}

size_t Tweens::count() {
    size_t n = 0;
    for (auto& t : TweenCore::all()) n += t->active;
    return n;
}

void Tweens::update(float dt, float unscaledDt) {
    auto& list = TweenCore::all();
    const int64_t frame = Time::frameCount();
    // Taken before the loop, so tweens added by callbacks during it aren't stepped in this pass.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore& t = *list[i];
        // Tweens inside a sequence are placed by that sequence and would move twice if stepped
        // here. Those made in this frame wait for the next one, so they start with a whole step.
        if (!t.active || t.paused || t.inSequence || t.createdFrame >= frame) continue;
        t.time += t.unscaled ? unscaledDt : dt;
        // The small tolerance keeps rounding in the summed steps from costing a frame, so
        // gotoPos() can get a position just below zero. Time beyond the delay is kept: a delay of
        // 0.5 at time 0.52 starts 0.02 s in.
        if (t.time < double(t.delay) - 1e-4) continue;
        bool atEnd = t.gotoPos(t.time - t.delay);
        if (atEnd) TweenCore::fireComplete(t);
    }
    // Only after the loop, since removing records during it would shift the indices.
    TweenCore::sweep();
}

void Tweens::clear() { TweenCore::clearAll(); }

}  // namespace hp
