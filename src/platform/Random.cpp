#include "platform/Random.h"

#include <algorithm>
#include <cmath>

namespace hp {
namespace {
uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};

uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// One step of the generator: the next draw, and the state moved on.
inline uint32_t advance(uint32_t (&st)[4]) {
    const uint32_t result = rotl(st[1] * 5, 7) * 9;
    const uint32_t t = st[1] << 9;
    st[2] ^= st[0];
    st[3] ^= st[1];
    st[1] ^= st[2];
    st[0] ^= st[3];
    st[2] ^= t;
    st[3] = rotl(st[3], 11);
    return result;
}

uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::seed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = splitmix(x), b = splitmix(x);
    s[0] = uint32_t(a);
    s[1] = uint32_t(a >> 32);
    s[2] = uint32_t(b);
    s[3] = uint32_t(b >> 32);
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
}

uint32_t Random::next() { return advance(s); }

void Random::fill(uint32_t* out, size_t n) {
    // On a copy of the state, which the compiler keeps in registers (`out` may not point into it).
    uint32_t st[4] = {s[0], s[1], s[2], s[3]};
    for (size_t i = 0; i < n; ++i) out[i] = advance(st);
    std::copy(st, st + 4, s);
}

int Random::range(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    return rangeOf(next(), lo, hiExclusive);
}

float Random::value() { return valueOf(next()); }

float Random::range(float lo, float hi) { return rangeOf(next(), lo, hi); }

Vec2 Random::insideUnitCircle() {
    float a = value() * 2.0f * kPi;
    float r = std::sqrt(value());
    return {std::cos(a) * r, std::sin(a) * r};
}

}  // namespace hp
