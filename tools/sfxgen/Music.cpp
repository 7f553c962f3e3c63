#include "Music.h"

#include <cmath>

namespace sfx {

namespace {

struct Piece {
    const char* name;
    float bpm;
    int key;                      // MIDI note of the tonic
    std::vector<int> progression; // scale degrees 0..6 of the chords, one per bar
    int repeats;                  // times the progression is played
    uint32_t seed;
    bool drums;
    bool pluckLead;               // plucked lead instead of mallet
    float swing;                  // 0 straight ... 0.3 swung eighths
};

const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};

// Notes of the triad on degree d of the major scale, as MIDI offsets from the key.
std::vector<int> triad(int d) {
    std::vector<int> t;
    for (int k = 0; k < 3; ++k) {
        const int idx = d + 2 * k;
        t.push_back(kMajor[idx % 7] + 12 * (idx / 7));
    }
    return t;
}

Buffer padNote(float midi, float len) {
    Buffer a = tone(Wave::Triangle, noteHz(midi), noteHz(midi), len);
    Buffer b = tone(Wave::Sine, noteHz(midi) * 1.003f, noteHz(midi) * 1.003f, len);
    mixInto(a, b, 0, 0.8f);
    lowPass(a, 1400);
    adsr(a, 0.25f, 0.3f, 0.7f, 0.4f);
    return a;
}

Buffer bassNote(float midi, float len) {
    Buffer a = tone(Wave::Sine, noteHz(midi), noteHz(midi), len);
    Buffer b = tone(Wave::Triangle, noteHz(midi), noteHz(midi), len);
    mixInto(a, b, 0, 0.35f);
    adsr(a, 0.01f, 0.15f, 0.6f, 0.12f);
    return a;
}

Buffer malletNote(float midi, float len) {
    Buffer b = fmTone(noteHz(midi), 4.0f, 1.5f, len, 14.0f);
    Buffer body = tone(Wave::Sine, noteHz(midi), noteHz(midi), len);
    mixInto(b, body, 0, 0.5f);
    expDecay(b, 0.003f, 0.12f);
    return b;
}

Buffer kick() {
    Buffer b = tone(Wave::Sine, 140, 45, 0.25f, 3.0f);
    expDecay(b, 0.001f, 0.06f);
    return b;
}

Buffer shaker(Noise& n) {
    Buffer b = tone(Wave::Noise, 1, 1, 0.05f, 1, &n);
    highPass(b, 6000);
    expDecay(b, 0.004f, 0.012f);
    return b;
}

Buffer snap(Noise& n) {
    Buffer b = tone(Wave::Noise, 1, 1, 0.12f, 1, &n);
    bandPass(b, 1800, 1.0f);
    expDecay(b, 0.001f, 0.025f);
    Buffer body = tone(Wave::Triangle, 330, 180, 0.08f, 2.0f);
    expDecay(body, 0.001f, 0.02f);
    mixInto(b, body, 0, 0.5f);
    return b;
}

Buffer compose(const Piece& p) {
    Noise rng(p.seed);
    const float beat = 60.0f / p.bpm;
    const int bars = static_cast<int>(p.progression.size()) * p.repeats;
    const float bar = 4 * beat;
    Buffer out(static_cast<size_t>(samples(bar * static_cast<float>(bars))), 0.0f);

    // A two-bar rhythm for the lead (in eighths: 1 = a note starts), reused all through.
    std::vector<int> rhythm(16);
    for (int i = 0; i < 16; ++i) rhythm[static_cast<size_t>(i)] = (i % 4 == 0) || rng.next() > 0.35f ? 1 : 0;
    rhythm[7] = 0; rhythm[15] = 0;  // breathe at the end of each bar
    // The lead's contour for one pass of the progression: steps on chord tones.
    int leadIdx = 2;

    for (int b = 0; b < bars; ++b) {
        const int degree = p.progression[static_cast<size_t>(b) % p.progression.size()];
        const auto t = triad(degree);
        const float at = bar * static_cast<float>(b);
        const int pass = b / static_cast<int>(p.progression.size());

        // Pad: the whole chord for the whole bar, a little quieter on the first pass.
        for (int n : t) mixInto(out, padNote(static_cast<float>(p.key + n), bar * 1.05f), at, pass == 0 ? 0.10f : 0.13f, true);

        // Bass: root on 1, fifth on 3, root again on the "and" of 4.
        const float root = static_cast<float>(p.key - 24 + t[0]);
        mixInto(out, bassNote(root, beat * 1.6f), at, 0.45f, true);
        mixInto(out, bassNote(root + 7, beat * 1.4f), at + 2 * beat, 0.38f, true);
        mixInto(out, bassNote(root, beat * 0.45f), at + 3.5f * beat, 0.3f, true);

        // Lead: skip the very first bar so the loop opens gently.
        if (!(pass == 0 && b == 0)) {
            for (int e = 0; e < 8; ++e) {
                if (!rhythm[static_cast<size_t>((b % 2) * 8 + e)]) continue;
                // Walk over the chord tones of two octaves, mostly by small steps.
                const int step = static_cast<int>(std::floor(rng.range(-1.6f, 1.9f)));
                leadIdx = std::clamp(leadIdx + step, 0, 6);
                const int note = p.key + 12 + t[static_cast<size_t>(leadIdx % 3)] + 12 * (leadIdx / 3);
                float when = at + static_cast<float>(e) * beat * 0.5f;
                if (e % 2 == 1) when += p.swing * beat * 0.5f;
                Buffer n = p.pluckLead ? pluck(noteHz(static_cast<float>(note)), beat * 1.2f, 0.5f, rng)
                                       : malletNote(static_cast<float>(note), beat * 1.2f);
                if (p.pluckLead) expDecay(n, 0.002f, beat * 0.3f);
                mixInto(out, n, when, p.pluckLead ? 0.28f : 0.22f, true);
            }
        }

        // Light drums.
        if (p.drums) {
            mixInto(out, kick(), at, 0.5f, true);
            mixInto(out, kick(), at + 2 * beat, 0.4f, true);
            mixInto(out, snap(rng), at + beat, 0.12f, true);
            mixInto(out, snap(rng), at + 3 * beat, 0.12f, true);
        }
        for (int e = 0; e < 8; ++e) {
            float when = at + static_cast<float>(e) * beat * 0.5f;
            if (e % 2 == 1) when += p.swing * beat * 0.5f;
            mixInto(out, shaker(rng), when, e % 2 ? 0.05f : 0.08f, true);
        }
    }
    reverb(out, 0.25f, 0.6f, true);
    normalize(out, 0.6f);
    return out;
}

}  // namespace

std::vector<NamedSound> makeMusic() {
    const std::vector<Piece> pieces = {
        {"MusicHome", 100, 60, {0, 4, 5, 3}, 3, 11, true, false, 0.0f},
        {"MusicMap", 92, 65, {0, 5, 3, 4}, 3, 23, false, true, 0.2f},
        {"MusicSaveMe", 116, 57, {5, 3, 0, 4}, 3, 37, true, false, 0.0f},
        {"MusicLevel1", 104, 62, {0, 3, 4, 3}, 3, 41, true, true, 0.15f},
        {"MusicLevel2", 96, 67, {0, 5, 1, 4}, 3, 53, true, false, 0.2f},
        {"MusicLevel3", 110, 64, {0, 4, 5, 2, 3, 0, 3, 4}, 2, 67, true, true, 0.0f},
        {"MusicLevel4", 88, 63, {0, 3, 0, 4}, 3, 71, false, false, 0.25f},
        {"MusicLevel5", 100, 69, {3, 4, 2, 5}, 3, 83, true, true, 0.1f},
    };
    std::vector<NamedSound> out;
    for (const auto& p : pieces) out.push_back({p.name, compose(p)});
    return out;
}

}  // namespace sfx
