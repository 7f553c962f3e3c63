#include "platform/world/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Texture.h"

namespace hp {

namespace {
float pick(const RangeF& r) { return r.min == r.max ? r.min : Random::range(r.min, r.max); }
Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

ParticleSystem::ParticleSystem() { setSortingLayer("Effects"); }
ParticleSystem::ParticleSystem(ParticleSettings s) : settings_(std::move(s)) { setSortingLayer("Effects"); }

void ParticleSystem::setSettings(ParticleSettings s) {
    makeStarts();
    const bool newTexture = s.texture != settings_.texture;
    settings_ = std::move(s);
    if (newTexture) {
        texture_.reset();
        textureLoaded_ = false;
    }
}

std::vector<ParticleSystem*> ParticleSystem::childSystems() const {
    std::vector<ParticleSystem*> out;
    for (ParticleSystem* p : gameObject()->getComponentsInChildren<ParticleSystem>(true))
        if (p != this) out.push_back(p);
    return out;
}

void ParticleSystem::start() {
    restHooks(kUpdateHook, false);
    playing_ = true;
    emitting_ = true;
    finishedPlay_ = false;
    time_ = 0;
    delay_ = std::max(0.0f, pick(settings_.startDelay));
    rateDebt_ = 0;
    nextBurst_ = 0;
    havePos_ = false;
    std::sort(settings_.bursts.begin(), settings_.bursts.end(),
              [](const Burst& a, const Burst& b) { return a.time < b.time; });
}

void ParticleSystem::play(bool withChildren) {
    start();
    if (withChildren && gameObject())
        for (ParticleSystem* c : childSystems()) c->start();
}

void ParticleSystem::stop(bool withChildren, bool clearParticles) {
    emitting_ = false;
    if (clearParticles) forgetParticles();
    playing_ = living() > 0 && playing_;
    if (withChildren && gameObject())
        for (ParticleSystem* c : childSystems()) c->stop(false, clearParticles);
}

void ParticleSystem::clear(bool withChildren) {
    forgetParticles();
    if (!emitting_) playing_ = false;
    if (withChildren && gameObject())
        for (ParticleSystem* c : childSystems()) c->clear(false);
}

Vec2 ParticleSystem::emitterPosition() const {
    return settings_.worldSpace && gameObject() ? transform()->position() : Vec2{};
}

ParticleSystem::EmitterPose ParticleSystem::emitterPose(const Vec2* at) const {
    EmitterPose e;
    if (settings_.worldSpace && gameObject()) {
        // The emitter turns and scales with its object.
        e.turned = true;
        e.rot = transform()->rotation();
        const Vec2 sc = transform()->lossyScale();
        e.scale = std::max(std::fabs(sc.x), std::fabs(sc.y));
    }
    e.position = at ? *at : emitterPosition();
    return e;
}

ParticleSystem::DrawLayout ParticleSystem::drawLayout() const {
    const ParticleSettings& s = settings_;
    const auto varies = [](const RangeF& r) { return uint32_t(r.min != r.max); };
    DrawLayout l;
    l.lifetimeAt = 1 + uint32_t(!s.emitFromEdge) + 1 + varies(s.startSpeed);  // after angle, radius, direction, speed
    l.count = l.lifetimeAt + varies(s.startLifetime) + varies(s.startSize) + varies(s.startRotation) +
              varies(s.angularVelocity) + uint32_t(s.randomBetweenColors) + uint32_t(!s.palette.empty());
    return l;
}

void ParticleSystem::spawnOne(uint32_t drawsAt, const DrawLayout& l) {
    Particle p;
    p.drawsAt = drawsAt;
    const RangeF& life = settings_.startLifetime;
    p.lifetime = std::max(0.01f, life.min == life.max ? life.min : Random::rangeOf(draws_[drawsAt + l.lifetimeAt], life.min, life.max));
    p.movedTo = uint32_t(motion_.size());  // the motion recorded so far came before it
    p.born = steps_;
    if (tableDt_ != 0) {
        // Its death step: the first whose age, as the steps sum it, reaches its lifetime.
        if (!(p.lifetime <= tableDt_ * float(kMaxTableSteps))) leaveTable();  // too long a life to list
        else {
            while (ages_.back() < p.lifetime) ages_.push_back(ages_.back() + tableDt_);
            // The sums are close to k steps: start there and move to the first that reaches it.
            size_t k = std::min(size_t(p.lifetime / tableDt_), ages_.size() - 1);
            while (ages_[k] < p.lifetime) ++k;
            while (k > 0 && ages_[k - 1] >= p.lifetime) --k;
            const uint32_t steps = uint32_t(k);  // at least 1: ages_[0] is 0
            if (steps >= dying_.size()) growDying(steps);
            p.dies = p.born + steps;
            ++dying_[p.dies & (dying_.size() - 1)];
        }
    }
    particles_.push_back(p);
}

void ParticleSystem::makeStart(Particle& p) const {
    // Its emission: the last to begin at or before its draws.
    const auto after = std::upper_bound(emissions_.begin(), emissions_.end(), p.drawsAt,
                                        [](uint32_t at, const Emission& m) { return at < m.firstDraw; });
    const EmitterPose& e = std::prev(after)->pose;
    const uint32_t* d = draws_.data() + p.drawsAt;
    const ParticleSettings& s = settings_;
    const auto pickOf = [&d](const RangeF& r) { return r.min == r.max ? r.min : Random::rangeOf(*d++, r.min, r.max); };
    const float a = Random::rangeOf(*d++, 0.0f, 2 * kPi);
    const float r = s.shapeRadius * (s.emitFromEdge ? 1.0f : std::sqrt(Random::valueOf(*d++)));
    Vec2 offset{std::cos(a) * r, std::sin(a) * r};
    float dirDeg = s.direction + Random::rangeOf(*d++, -0.5f, 0.5f) * s.arc;
    if (e.turned) {
        const float c = std::cos(e.rot * kDeg2Rad), sn = std::sin(e.rot * kDeg2Rad);
        offset = {offset.x * c - offset.y * sn, offset.x * sn + offset.y * c};
        offset = offset * e.scale;
        dirDeg += e.rot;
    }
    p.position = e.position + offset;
    const float speed = pickOf(s.startSpeed);
    p.velocity = Vec2(std::cos(dirDeg * kDeg2Rad), std::sin(dirDeg * kDeg2Rad)) * speed;
    if (s.startLifetime.min != s.startLifetime.max) ++d;  // its lifetime was made at its birth
    p.size = pickOf(s.startSize);
    p.rotation = pickOf(s.startRotation);
    p.angularVelocity = pickOf(s.angularVelocity);
    p.color = s.randomBetweenColors ? Color::lerp(s.startColor, s.startColor2, Random::valueOf(*d++)) : s.startColor;
    if (!s.palette.empty()) p.color = times(p.color, s.palette[size_t(Random::rangeOf(*d++, 0, int(s.palette.size())))]);
    p.drawsAt = kNoDraws;
}

void ParticleSystem::makeStarts() const {
    if (emissions_.empty()) return;
    for (Particle& p : particles_)
        if (p.drawsAt != kNoDraws) makeStart(p);
    forgetDraws();
}

void ParticleSystem::forgetDraws() const {
    draws_.clear();
    emissions_.clear();
}

void ParticleSystem::emit(int count) { emitAt(count, nullptr); }

void ParticleSystem::emitAt(int count, const Vec2* at) {
    if (count <= 0 || int(living()) >= settings_.maxParticles) return;
    restHooks(kUpdateHook, false);
    // As many as there is room for, each drawing its values in turn: one
    // particle's draws follow the one before's, so they are taken all at once.
    // The object does not move between the particles of one emission: its
    // pose is read once.
    const size_t n = std::min(size_t(count), size_t(settings_.maxParticles) - living());
    const DrawLayout l = drawLayout();
    const size_t first = draws_.size();
    emissions_.push_back({emitterPose(at), uint32_t(first)});
    draws_.resize(first + n * l.count);
    Random::fill(draws_.data() + first, n * l.count);
    if (particles_.capacity() < particles_.size() + n)
        particles_.reserve(std::max({particles_.size() + n, 2 * particles_.capacity(), size_t(settings_.maxParticles)}));
    for (size_t i = 0; i < n; ++i) spawnOne(uint32_t(first + i * l.count), l);
}

void ParticleSystem::forgetParticles() {
    if (tableDt_ != 0 && !particles_.empty()) std::fill(dying_.begin(), dying_.end(), 0u);
    particles_.clear();
    dead_ = 0;
    motion_.clear();
    forgetDraws();
}

void ParticleSystem::growDying(uint32_t steps) {
    // Deaths still to come lie within the ring's length after this step: they
    // move to their places in a longer ring.
    size_t n = dying_.size();
    while (n <= steps) n *= 2;
    std::vector<uint32_t> longer(n, 0u);
    for (uint32_t s = steps_ + 1; s != steps_ + uint32_t(dying_.size()); ++s)
        longer[s & (n - 1)] = dying_[s & (dying_.size() - 1)];
    dying_.swap(longer);
}

bool ParticleSystem::isDead(const Particle& p) const { return tableDt_ != 0 ? p.dies <= steps_ : p.age >= p.lifetime; }

void ParticleSystem::dropDead() const {
    if (dead_ == 0) return;
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [this](const Particle& p) { return isDead(p); }),
                     particles_.end());
    dead_ = 0;
}

void ParticleSystem::settleAges() const {
    if (tableDt_ == 0) return;
    for (Particle& p : particles_) p.age = ages_[steps_ - p.born];  // living: fewer steps than its death step
}

void ParticleSystem::enterTable(float dt) {
    if (tableDt_ == dt) {
        steps_ = 0;
        return;
    }
    tableDt_ = dt;
    ages_.assign(1, 0.0f);
    steps_ = 0;
}

void ParticleSystem::leaveTable() {
    if (tableDt_ == 0) return;
    dropDead();
    settleAges();
    tableDt_ = 0;
    std::fill(dying_.begin(), dying_.end(), 0u);
}

void ParticleSystem::catchUp() const {
    dropDead();
    settleAges();
    makeStarts();
    if (motion_.empty()) return;
    for (Particle& p : particles_) {
        for (size_t k = p.movedTo; k < motion_.size(); ++k) {
            const MotionStep& m = motion_[k];
            p.velocity = (p.velocity + m.gravity * m.dt) * m.keep;
            p.position += p.velocity * m.dt;
            p.rotation += p.angularVelocity * m.dt;
        }
        p.movedTo = 0;
    }
    motion_.clear();
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    if (!playing_ && particles_.empty()) {  // nothing to age, move or emit
        motion_.clear();
        forgetDraws();
        maybeDespawn();
        // Nor will there be until a play or an emission (which wake it), unless
        // a finished play still waits to hand its object back.
        if (!finishedPlay_ || !settings_.despawnWhenDone) restHooks(kUpdateHook, true);
        return;
    }
    // Steps of one length (every frame of a headless run): ages are kept by
    // the list of step sums instead (see ages_), from an empty system on.
    if (tableDt_ != 0 && dt != tableDt_) leaveTable();
    if (particles_.empty() && std::isfinite(dt)) enterTable(dt);
    // Age and move the living particles. Nothing sees where they are on a
    // headless frame that is not drawn: their motion waits (a bounded while).
    const float keep = std::max(0.0f, 1.0f - settings_.drag * dt);
    const Engine* e = Engine::instance();
    const bool moveLater = e && e->headless() && !e->drawingThisFrame() && living() > 0 && motion_.size() < 4096;
    if (moveLater) {
        // A particle that dies stays in the list, marked by its age, until the
        // next look (or until the dead are the most): nothing reads the list in
        // between, and dropping it then leaves the living in their order.
        motion_.push_back({dt, keep, settings_.gravity});
        if (tableDt_ != 0) {
            ++steps_;
            uint32_t& dying = dying_[steps_ & (dying_.size() - 1)];
            dead_ += dying;
            dying = 0;
        } else {
            Particle* const ps = particles_.data();
            const size_t count = particles_.size();
            for (size_t i = 0; i < count; ++i) {
                Particle& p = ps[i];
                if (p.age >= p.lifetime) continue;  // died on an earlier step
                p.age += dt;
                dead_ += p.age >= p.lifetime;
            }
        }
        if (living() == 0) {
            particles_.clear();
            dead_ = 0;
            forgetDraws();
        } else if (dead_ > living()) {
            dropDead();
        }
    } else {
        // One walk ages and moves every particle and packs the living ones in
        // their order, as an erase of the dead would.
        catchUp();
        Particle* const ps = particles_.data();
        const size_t count = particles_.size();
        size_t alive = 0;
        const Vec2 gravity = settings_.gravity;
        for (size_t i = 0; i < count; ++i) {
            Particle& p = ps[i];
            p.age += dt;
            p.velocity = (p.velocity + gravity * dt) * keep;
            p.position += p.velocity * dt;
            p.rotation += p.angularVelocity * dt;
            if (p.age >= p.lifetime) continue;
            if (alive != i) ps[alive] = p;
            ++alive;
        }
        particles_.resize(alive);
        if (tableDt_ != 0) {  // the ages are the step sums again; the dead have gone
            ++steps_;
            dying_[steps_ & (dying_.size() - 1)] = 0;
        }
    }
    if (particles_.empty()) {
        motion_.clear();
        forgetDraws();
    }
    if (!playing_) {
        maybeDespawn();
        return;
    }

    const float before = time_ - delay_;
    time_ += dt;
    float t = time_ - delay_;
    // Where the emitter is counts only for emission over distance (a setting a
    // play keeps), and only while emitting (emission starts again only with a
    // new play, which forgets the last place).
    const bool byDistance = settings_.rateOverDistance > 0 && emitting_;
    const Vec2 here = byDistance ? emitterPosition() : Vec2{};
    if (emitting_ && t >= 0) {
        const float from = std::max(before, 0.0f);
        const float to = settings_.looping ? t : std::min(t, settings_.duration);
        while (nextBurst_ < settings_.bursts.size() && settings_.bursts[nextBurst_].time <= t) {
            if (settings_.looping || settings_.bursts[nextBurst_].time <= settings_.duration)
                emitAt(settings_.bursts[nextBurst_].count, byDistance ? &here : nullptr);
            ++nextBurst_;
        }
        rateDebt_ += settings_.rateOverTime * std::max(0.0f, to - from);
        if (byDistance && havePos_)
            rateDebt_ += settings_.rateOverDistance * Vec2::distance(here, lastEmitterPos_);
        const int n = int(rateDebt_);
        rateDebt_ -= float(n);
        emitAt(n, byDistance ? &here : nullptr);
        if (t >= settings_.duration) {
            if (settings_.looping && settings_.duration > 0) {
                time_ -= settings_.duration;  // next round: bursts again
                nextBurst_ = 0;
            } else {
                emitting_ = false;
            }
        }
    }
    lastEmitterPos_ = here;
    havePos_ = byDistance;
    if (!emitting_ && living() == 0) {
        playing_ = false;
        finishedPlay_ = true;
        maybeDespawn();
    }
}

void ParticleSystem::maybeDespawn() {
    if (!finishedPlay_ || !settings_.despawnWhenDone || !gameObject() || childrenPlaying()) return;
    finishedPlay_ = false;
    if (ObjectPool* pool = ObjectPool::main(); pool && pool->isSpawned(gameObject())) pool->despawn(gameObject());
}

namespace {
// Whether a system other than `self` plays on `o` or below it (inactive objects too).
bool playsBelow(const GameObject& o, const ParticleSystem* self) {
    if (o.findComponent<ParticleSystem>([self](const ParticleSystem& p) { return &p != self && p.isPlaying(); })) return true;
    for (const Transform* c : o.transform().children())
        if (playsBelow(*c->gameObject(), self)) return true;
    return false;
}
}  // namespace

bool ParticleSystem::childrenPlaying() const {
    // Asked every frame while a finished effect waits for its children: no list.
    return playsBelow(*gameObject(), this);
}

void ParticleSystem::onEnable() {
    if (settings_.playOnAwake) start();
}
void ParticleSystem::onDisable() {
    emitting_ = false;
    playing_ = false;
    forgetParticles();
}
void ParticleSystem::onSpawned() {
    if (settings_.playOnAwake) start();
}
void ParticleSystem::update(float dt) { simulate(dt); }

void ParticleSystem::draw(Renderer& r, const Camera&) {
    if (living() == 0) return;
    catchUp();
    if (!textureLoaded_) {
        textureLoaded_ = true;
        if (!settings_.texture.empty()) texture_ = Resources::loadTexture(settings_.texture);
    }
    const Affine2 toWorld = settings_.worldSpace ? Affine2{} : transform()->localToWorldMatrix();
    const float scale = settings_.worldSpace ? 1.0f : std::sqrt(std::fabs(toWorld.determinant()));
    std::vector<Vertex> v;
    std::vector<int> idx;
    v.reserve(particles_.size() * 4);
    idx.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const Color c = times(p.color, settings_.colorOverLifetime.evaluate(life));
        if (c.a <= 0.002f) continue;
        const float half = 0.5f * p.size * settings_.sizeOverLifetime.evaluate(life) * scale;
        if (half <= 0) continue;
        const Vec2 at = toWorld.apply(p.position);
        Vec2 ax{1, 0}, ay{0, 1};
        float along = half;
        const float speed = p.velocity.length();
        if ((settings_.alignToVelocity || settings_.velocityStretch > 0) && speed > 1e-5f) {
            ax = toWorld.applyVector(p.velocity).normalized();
            ay = {-ax.y, ax.x};
            along = half * (1.0f + settings_.velocityStretch * speed);
        } else if (p.rotation != 0) {
            const float a = p.rotation * kDeg2Rad;
            ax = {std::cos(a), std::sin(a)};
            ay = {-ax.y, ax.x};
        }
        const int base = int(v.size());
        v.push_back({at - ax * along - ay * half, c, {0, 1}});
        v.push_back({at + ax * along - ay * half, c, {1, 1}});
        v.push_back({at + ax * along + ay * half, c, {1, 0}});
        v.push_back({at - ax * along + ay * half, c, {0, 0}});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (!idx.empty()) r.drawTriangles(texture_.get(), v.data(), int(v.size()), idx.data(), int(idx.size()));
}

Rect ParticleSystem::worldBounds() const {
    if (living() == 0) return {};
    catchUp();
    const Affine2 toWorld = settings_.worldSpace ? Affine2{} : transform()->localToWorldMatrix();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f, big = 0;
    for (const Particle& p : particles_) {
        const Vec2 w = toWorld.apply(p.position);
        x0 = std::min(x0, w.x); x1 = std::max(x1, w.x);
        y0 = std::min(y0, w.y); y1 = std::max(y1, w.y);
        big = std::max(big, p.size * (1.0f + settings_.velocityStretch * p.velocity.length()));
    }
    return {x0 - big, y0 - big, x1 - x0 + 2 * big, y1 - y0 + 2 * big};
}

}  // namespace hp
