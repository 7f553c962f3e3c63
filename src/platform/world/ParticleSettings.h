#pragma once
// The description of one particle effect: how long it runs, how particles
// are emitted (rate, bursts, shape), what they start with (lifetime, speed,
// size, rotation, colour, each a range), the forces on them, and how colour
// and size change over a particle's life. Plain data, copied into a
// ParticleSystem.
#include <string>
#include <vector>

#include "platform/Math.h"

namespace hp {

// A value drawn uniformly from [min, max] for each particle.
struct RangeF {
    float min = 0, max = 0;
    constexpr RangeF() = default;
    constexpr RangeF(float v) : min(v), max(v) {}  // NOLINT: a single value is a range of one
    constexpr RangeF(float lo, float hi) : min(lo), max(hi) {}
};

// Colour by fraction of life (keys sorted by time, 0..1); no keys means white.
struct ColorGradient {
    struct Key {
        float t;
        Color c;
    };
    std::vector<Key> keys;
    Color evaluate(float t) const;
    static ColorGradient fade(Color from, Color to) { return {{{0, from}, {1, to}}}; }
};

// A number by fraction of life (piecewise linear); no keys means 1.
struct Curve {
    struct Key {
        float t, v;
    };
    std::vector<Key> keys;
    float evaluate(float t) const;
};

struct Burst {
    float time = 0;  // seconds after the start (after the start delay)
    int count = 10;
};

struct ParticleSettings {
    // Main.
    float duration = 1.0f;  // seconds of emission
    bool looping = false;
    RangeF startDelay = 0.0f;
    RangeF startLifetime{0.5f, 1.0f};
    RangeF startSpeed{1.0f, 2.0f};  // world units per second
    RangeF startSize{0.05f, 0.1f};  // world units
    RangeF startRotation = 0.0f;    // degrees
    RangeF angularVelocity = 0.0f;  // degrees per second
    Color startColor = Color::white();
    // With `randomBetweenColors`, each particle's colour is picked between startColor and startColor2.
    Color startColor2 = Color::white();
    bool randomBetweenColors = false;
    // When not empty, each particle also takes one of these colours at random (times the start colour).
    std::vector<Color> palette;
    Vec2 gravity{0, 0};   // world units per second squared
    float drag = 0.0f;    // fraction of speed lost per second
    int maxParticles = 200;
    bool worldSpace = true;  // particles stay behind when the object moves (trails)
    bool playOnAwake = true;
    // Hand the object back to the object pool once a play has ended (one-shot pooled effects).
    bool despawnWhenDone = false;
    // Stretch each particle along its velocity (sparks); 0 keeps it square.
    float velocityStretch = 0.0f;
    // Turn each particle to face its direction of motion.
    bool alignToVelocity = false;

    // Emission.
    float rateOverTime = 0.0f;      // particles per second while emitting
    float rateOverDistance = 0.0f;  // particles per world unit moved (trails)
    std::vector<Burst> bursts;

    // Shape: particles start in a circle of `shapeRadius` (on its edge with
    // `emitFromEdge`) and fly out within `arc` degrees around `direction`
    // (degrees counter-clockwise from +x; an arc of 360 is every way).
    float shapeRadius = 0.0f;
    bool emitFromEdge = false;
    float direction = 90.0f;
    float arc = 360.0f;

    // Over the life of each particle.
    ColorGradient colorOverLifetime;  // multiplies the start colour
    Curve sizeOverLifetime;           // multiplies the start size

    // Picture name for Resources ("Pictures/particle_dot"); empty draws plain squares.
    std::string texture;
};

}  // namespace hp
