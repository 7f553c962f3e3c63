#pragma once
// A particle effect on its object: emits, moves, ages and draws particles as
// its ParticleSettings describe. Pop effects, explosions, confetti and ball
// trails are made of these (the game's presets are in src/bubbles/ParticlePresets).
//
// Life of a play: `play()` waits the start delay, then emits for `duration`
// seconds (bursts at their times, plus the rates), or for ever when looping.
// `isPlaying()` stays true until emission is over and the last particle has
// died, or until `stop()`. Child objects' systems follow play and stop. The
// simulation runs on game time in update(); `simulate(dt)` advances it by
// hand. A system that `playOnAwake` starts when enabled and each time the
// object pool hands its object out. On headless frames that are not drawn the
// particles age (and die) as ever, but their motion is only recorded: it is
// applied, step by step as it would have been, when they are next drawn or
// looked at. In the same way a new particle takes its random draws at its
// birth, but its start values are made of them only when it is first looked
// at (most die unseen on such frames). A system with nothing to play or move
// leaves the frame pass until it is played or emitted into.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Drawable.h"
#include "platform/world/ParticleSettings.h"

namespace hp {

class Texture;

class ParticleSystem : public Drawable {
public:
    ParticleSystem();
    explicit ParticleSystem(ParticleSettings s);

    ParticleSettings& settings() {
        // The waiting start values are made first, with the settings they were
        // drawn for (so change the settings through this call, not a kept reference).
        makeStarts();
        return settings_;
    }
    const ParticleSettings& settings() const { return settings_; }
    void setSettings(ParticleSettings s);

    // Tint of newly emitted particles (the game colours pop effects with it).
    void setStartColor(Color c) {
        makeStarts();
        settings_.startColor = c;
        settings_.startColor2 = c;
    }
    Color startColor() const { return settings_.startColor; }

    void play(bool withChildren = true);
    // Stops emitting; `clear` also removes the living particles at once.
    void stop(bool withChildren = true, bool clear = false);
    void clear(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    // Emits `count` particles now, playing or not.
    void emit(int count);
    int particleCount() const { return int(living()); }
    // Seconds since play() (counting the start delay).
    float time() const { return time_; }
    void simulate(float dt);

    void setTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); textureLoaded_ = true; }

    struct Particle {
        Vec2 position, velocity;
        float age = 0, lifetime = 1;
        float size = 0.1f, rotation = 0, angularVelocity = 0;
        Color color;
        uint32_t movedTo = 0;  // the recorded motion steps before this one are applied to it
        uint32_t born = 0, dies = 0;  // steps of one length: when it was born and dies (see ages_)
        uint32_t drawsAt = kNoDraws;  // its start values are still the draws at draws_[drawsAt] (see draws_)
    };
    static constexpr uint32_t kNoDraws = ~0u;
    const std::vector<Particle>& particles() const {
        catchUp();
        return particles_;
    }

    void onEnable() override;
    void onDisable() override;
    void onSpawned() override;
    void update(float dt) override;
    void draw(Renderer& r, const Camera& cam) override;
    Rect worldBounds() const override;

private:
    void start() override;
    // Where the object puts new particles (read once per emission).
    struct EmitterPose {
        bool turned = false;  // world space: the emitter turns and scales with its object
        float rot = 0, scale = 1;
        Vec2 position{};
    };
    // `at`, when given, is where the object is now (the caller has just read it).
    EmitterPose emitterPose(const Vec2* at = nullptr) const;
    void emitAt(int count, const Vec2* at);
    // The draws of one particle: how many, and where its lifetime's is among them.
    struct DrawLayout {
        uint32_t count = 0, lifetimeAt = 0;
    };
    DrawLayout drawLayout() const;
    void spawnOne(uint32_t drawsAt, const DrawLayout& layout);
    // Makes the start values of the particles whose draws wait (see draws_).
    void makeStarts() const;
    void makeStart(Particle& p) const;
    void forgetDraws() const;
    Vec2 emitterPosition() const;
    std::vector<ParticleSystem*> childSystems() const;
    bool childrenPlaying() const;
    void maybeDespawn();
    // Drops the dead particles, writes the others' ages and applies the recorded motion to them.
    void catchUp() const;
    void dropDead() const;
    bool isDead(const Particle& p) const;
    void settleAges() const;
    void forgetParticles();
    void enterTable(float dt);
    void leaveTable();
    size_t living() const { return particles_.size() - dead_; }

    // One step of motion not yet applied (headless frames that are not drawn).
    struct MotionStep {
        float dt, keep;
        Vec2 gravity;
    };
    mutable std::vector<MotionStep> motion_;

    // The random draws of particles whose start values are not made yet, in
    // the order they were taken and the values are made of them: per particle
    // one draw for each value that varies (angle and radius on the shape,
    // direction, speed, lifetime, size, rotation, spin, colour, palette entry).
    // The lifetime is made at birth (its death step is needed at once); the
    // others when the particle is first looked at, with the same sums as at
    // birth. The settings they need do not change in between: changing them
    // makes the waiting values first. Each emission's pose is in emissions_,
    // with where its particles' draws begin.
    struct Emission {
        EmitterPose pose;
        uint32_t firstDraw;
    };
    mutable std::vector<uint32_t> draws_;
    mutable std::vector<Emission> emissions_;

    ParticleSettings settings_;
    mutable std::vector<Particle> particles_;
    mutable size_t dead_ = 0;  // particles in the list that have died (headless frames not drawn)

    // While every step has the same length tableDt_ (from an empty system on),
    // a particle's age is not added up each step: ages_[k] is the sum of k
    // steps formed step by step as its age would be, so after steps_ steps a
    // particle born at step `born` is ages_[steps_ - born] old, and it dies on
    // the first step whose sum reaches its lifetime, known at its birth
    // (dying_[s % its size] counts those dying on step s). The ages are
    // written back whenever the particles are looked at; a step of another
    // length writes them back and ends the table.
    static constexpr uint32_t kMaxTableSteps = 1u << 16;
    float tableDt_ = 0;
    std::vector<float> ages_{0.0f};
    uint32_t steps_ = 0;
    std::vector<uint32_t> dying_ = std::vector<uint32_t>(64, 0u);  // a power of two long
    void growDying(uint32_t steps);
    std::shared_ptr<Texture> texture_;
    bool textureLoaded_ = false;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;       // since play
    float delay_ = 0;      // drawn start delay of this play
    float rateDebt_ = 0;   // fractional particles owed by the rates
    size_t nextBurst_ = 0;
    Vec2 lastEmitterPos_{};
    bool havePos_ = false;
    bool finishedPlay_ = false;
};

}  // namespace hp
