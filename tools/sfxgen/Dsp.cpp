/*
 * Generates mono sounds and shapes them as float buffers. The generators return a new buffer sized
 * by samples(), while the effects change the caller's buffer in place. All fixed and swept filters
 * share one biquad loop, and echo is built on mixInto. A Noise object carries its state from call
 * to call, so the order of calls decides the values drawn. Reverb, echo and mixing can lengthen a
 * buffer and declick can shorten it, which moves the end that adsr and fadeOut count back from.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace sfx {

namespace {
constexpr float kTwoPi = 6.28318530717958647692f;

// Direct-form biquad, coefficients after the well-known audio cookbook formulas.
struct Biquad {
    // These defaults pass the input through unchanged until set() is called.
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    // The last two inputs and outputs. set() leaves them alone, so coefficients can change in
    // mid-buffer without restarting the filter.
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    void set(int kind, float f, float q) {  // 0 low pass, 1 high pass, 2 band pass
        // Keeps the frequency above zero and below half the sample rate, where the formulas hold.
        f = std::clamp(f, 10.0f, kRate * 0.49f);
        const float w = kTwoPi * f / kRate;
        const float cw = std::cos(w), alpha = std::sin(w) / (2.0f * q);
        float nb0, nb1, nb2;
        if (kind == 0) { nb0 = (1 - cw) / 2; nb1 = 1 - cw; nb2 = (1 - cw) / 2; }
        else if (kind == 1) { nb0 = (1 + cw) / 2; nb1 = -(1 + cw); nb2 = (1 + cw) / 2; }
        else { nb0 = alpha; nb1 = 0; nb2 = -alpha; }
        // Dividing by a0 here spares run() a division per sample.
        const float a0 = 1 + alpha;
        b0 = nb0 / a0; b1 = nb1 / a0; b2 = nb2 / a0;
        a1 = -2 * cw / a0; a2 = (1 - alpha) / a0;
    }
    float run(float x) {
        const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1; x1 = x; y2 = y1; y1 = y;
        return y;
    }
};

// Moves the cutoff from c0 to c1 by equal ratios: 200 to 3200 Hz passes 800 halfway. Both must be
// positive; equal values give a fixed filter. Coefficients are renewed only every 32 samples to
// save the trigonometry.
void filter(Buffer& b, int kind, float c0, float c1, float q) {
    Biquad f;
    const size_t n = b.size();
    for (size_t i = 0; i < n; ++i) {
        if (i % 32 == 0) {
            const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
            f.set(kind, c0 * std::pow(c1 / c0, t), q);
        }
        b[i] = f.run(b[i]);
    }
}

// Expects a phase in 0 ... 1. Noise ignores the phase, and without a generator it yields silence.
float osc(Wave w, float phase, Noise* noise) {
    switch (w) {
        case Wave::Sine: return std::sin(kTwoPi * phase);
        case Wave::Triangle: return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        case Wave::Square: return phase < 0.5f ? 0.8f : -0.8f;
        case Wave::Saw: return 2.0f * phase - 1.0f;
        case Wave::Noise: return noise ? noise->next() : 0.0f;
    }
    return 0.0f;
}
}  // namespace

// An xorshift step whose low 24 bits are scaled to -1 up to just below 1. The state must not be
// zero, because zero maps to itself.
float Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ & 0xFFFFFF) / static_cast<float>(0x800000) - 1.0f;
}

float Noise::range(float lo, float hi) { return lo + (next() * 0.5f + 0.5f) * (hi - lo); }

// Equal temperament around note 69 at 440 Hz; 81 gives 880 and 57 gives 220.
float noteHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

// Never less than one, so the generators cannot return an empty buffer even for zero seconds.
int samples(float seconds) { return std::max(1, static_cast<int>(seconds * kRate)); }

// Glides from f0 to f1 by ratio; both must be positive. A shape above 1 puts most of the glide
// early: 440 to 880 with shape 2 has k = 0.75 halfway, about 740 Hz.
Buffer tone(Wave wave, float f0, float f1, float seconds, float shape, Noise* noise) {
    Buffer b(static_cast<size_t>(samples(seconds)));
    float phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(b.size());
        const float k = 1.0f - std::pow(1.0f - t, shape);
        const float f = f0 * std::pow(f1 / f0, k);
        b[i] = osc(wave, phase, noise);
        // Summing the phase step by step keeps the wave continuous while the pitch moves; wrapping
        // it keeps the float precise.
        phase += f / kRate;
        phase -= std::floor(phase);
    }
    return b;
}

// A second sine at f * ratio bends the carrier's phase. Its depth starts at index and decays
// exponentially, so the overtones fade before the tone itself.
Buffer fmTone(float f, float ratio, float index, float seconds, float indexDecay) {
    Buffer b(static_cast<size_t>(samples(seconds)));
    float pc = 0, pm = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float idx = index * std::exp(-t * indexDecay);
        b[i] = std::sin(kTwoPi * pc + idx * std::sin(kTwoPi * pm));
        pc += f / kRate; pc -= std::floor(pc);
        pm += f * ratio / kRate; pm -= std::floor(pm);
    }
    return b;
}

// Plucked string: a ring of noise one period long is replayed while being smoothed. Lower
// brightness means more softening passes first: 1 gives none, 0.5 gives two.
Buffer pluck(float f, float seconds, float brightness, Noise& noise) {
    Buffer b(static_cast<size_t>(samples(seconds)));
    const int period = std::max(2, static_cast<int>(kRate / f));
    Buffer ring(static_cast<size_t>(period));
    for (auto& s : ring) s = noise.next();
    // Soften the excitation for a rounder tone.
    for (int pass = 0; pass < static_cast<int>((1.0f - brightness) * 4); ++pass)
        for (int i = 1; i < period; ++i) ring[static_cast<size_t>(i)] = 0.5f * (ring[static_cast<size_t>(i)] + ring[static_cast<size_t>(i - 1)]);
    size_t pos = 0;
    const float damp = 0.996f;
    for (size_t i = 0; i < b.size(); ++i) {
        const size_t nextPos = (pos + 1) % ring.size();
        const float out = ring[pos];
        // Averaging neighbours drains high overtones fastest, and damp makes the whole string die
        // away.
        ring[pos] = damp * 0.5f * (ring[pos] + ring[nextPos]);
        b[i] = out;
        pos = nextPos;
    }
    return b;
}

void adsr(Buffer& b, float attack, float decay, float sustain, float release) {
    const float total = static_cast<float>(b.size()) / kRate;
    const float relStart = std::max(0.0f, total - release);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        float e;
        if (t < attack) e = t / attack;
        else if (t < attack + decay) e = 1.0f - (1.0f - sustain) * (t - attack) / decay;
        else e = sustain;
        // Scales the current level instead of replacing it, so a release overlapping the attack or
        // decay causes no jump.
        if (t > relStart && release > 0) e *= std::max(0.0f, 1.0f - (t - relStart) / release);
        b[i] *= e;
    }
}

// After the attack the level halves every halfLife seconds: with 0.1 and no attack, 0.2 s in
// leaves a quarter.
void expDecay(Buffer& b, float attack, float halfLife) {
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float a = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
        b[i] *= a * std::pow(0.5f, std::max(0.0f, t - attack) / halfLife);
    }
}

void fadeOut(Buffer& b, float seconds) {
    const size_t n = std::min(b.size(), static_cast<size_t>(samples(seconds)));
    // Runs backwards from the end, so the last sample becomes exactly zero.
    for (size_t i = 0; i < n; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

void gain(Buffer& b, float g) { for (auto& s : b) s *= g; }

// Only ever lowers the level, swinging between 1 and 1 - depth.
void wobble(Buffer& b, float hz, float depth) {
    for (size_t i = 0; i < b.size(); ++i)
        b[i] *= 1.0f - depth * 0.5f * (1.0f + std::sin(kTwoPi * hz * static_cast<float>(i) / kRate));
}

void lowPass(Buffer& b, float cutoff, float q) { filter(b, 0, cutoff, cutoff, q); }
void highPass(Buffer& b, float cutoff, float q) { filter(b, 1, cutoff, cutoff, q); }
void bandPass(Buffer& b, float centre, float q) { filter(b, 2, centre, centre, q); }
void sweepBandPass(Buffer& b, float c0, float c1, float q) { filter(b, 2, c0, c1, q); }
void sweepLowPass(Buffer& b, float c0, float c1, float q) { filter(b, 0, c0, c1, q); }

void softClip(Buffer& b, float drive) {
    // Dividing by this keeps an input of 1 at 1; drive must not be zero.
    const float norm = std::tanh(drive);
    for (auto& s : b) s = std::tanh(s * drive) / norm;
}

void reverb(Buffer& b, float wet, float roomSize, bool wrap) {
    // Four parallel combs into two all-passes (a classic small-room design).
    static const int combLen[4] = {1116, 1188, 1277, 1356};
    static const int apLen[2] = {556, 341};
    const size_t tail = wrap ? 0 : static_cast<size_t>(samples(1.2f * roomSize + 0.3f));
    const size_t n = b.size() + tail;
    Buffer in(b);
    in.resize(n, 0.0f);
    Buffer out(n, 0.0f);
    const int passes = wrap ? 2 : 1;  // a second pass lets the tail of the end reach the start
    for (int c = 0; c < 4; ++c) {
        // A roomSize of 0.5 leaves the table lengths unscaled at 44100 Hz.
        const size_t len = static_cast<size_t>(combLen[c] * (0.5f + roomSize) * kRate / 44100.0f);
        Buffer line(len, 0.0f);
        size_t p = 0;
        float lp = 0;
        for (int pass = 0; pass < passes; ++pass)
            for (size_t i = 0; i < n; ++i) {
                const float y = line[p];
                // Damps the highs inside the feedback loop, so they fade sooner than the lows.
                lp = y * 0.6f + lp * 0.4f;
                // The feedback must stay below 1 or the comb grows without end; a roomSize of 1
                // gives 0.82.
                line[p] = in[i] + lp * (0.70f + 0.12f * roomSize);
                if (pass == passes - 1) out[i] += y * 0.25f;
                p = (p + 1) % len;
            }
    }
    for (int a = 0; a < 2; ++a) {
        const size_t len = static_cast<size_t>(apLen[a] * kRate / 44100.0f);
        Buffer line(len, 0.0f);
        size_t p = 0;
        for (size_t i = 0; i < n; ++i) {
            const float buf = line[p];
            const float x = out[i];
            out[i] = -x + buf;
            line[p] = x + buf * 0.5f;
            p = (p + 1) % len;
        }
    }
    b.resize(n, 0.0f);
    for (size_t i = 0; i < n; ++i) b[i] = b[i] * (1.0f - wet * 0.5f) + out[i] * wet;
}

void echo(Buffer& b, float delaySeconds, float feedback, int repeats) {
    // Each repeat needs the untouched original; mixing b into itself would echo the echoes. A
    // feedback of 0.5 gives 0.5, 0.25, 0.125.
    const Buffer dry = b;
    float g = feedback;
    for (int r = 1; r <= repeats; ++r, g *= feedback) mixInto(b, dry, delaySeconds * static_cast<float>(r), g);
}

// With wrap the length stays and the overhang lands at the start: 20 samples placed at 90 of 100
// fill 90 to 99, then 0 to 9. Otherwise dst grows to fit. src must be a separate buffer, since dst
// may be resized.
void mixInto(Buffer& dst, const Buffer& src, float atSeconds, float g, bool wrap) {
    const size_t at = static_cast<size_t>(std::max(0.0f, atSeconds) * kRate);
    if (!wrap && dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    if (dst.empty()) return;
    for (size_t i = 0; i < src.size(); ++i) dst[(at + i) % dst.size()] += src[i] * g;
}

Buffer concat(const std::vector<Buffer>& parts) {
    Buffer out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

void normalize(Buffer& b, float peak) {
    float m = 0;
    for (float s : b) m = std::max(m, std::fabs(s));
    // Leaves silence alone rather than dividing by almost nothing.
    if (m > 1e-9f) gain(b, peak / m);
}

void declick(Buffer& b) {
    // Half the length at most, so the two fades never overlap.
    const size_t n = std::min(b.size() / 2, static_cast<size_t>(samples(0.003f)));
    for (size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(n);
        b[i] *= k;
        b[b.size() - 1 - i] *= k;
    }
    // Trim trailing near-silence to keep files small.
    size_t end = b.size();
    while (end > 1 && std::fabs(b[end - 1]) < 1e-4f) --end;
    // Keeps at least one sample. The trim threshold is absolute, so the level set beforehand
    // affects the final length.
    b.resize(std::max<size_t>(end, 1));
}

}  // namespace sfx
