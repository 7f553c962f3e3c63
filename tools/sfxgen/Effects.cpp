/*
 * Synthesises short sounds in three layers. Small instrument functions build a Buffer from tones
 * and noise, shape it with filters and envelopes and return it by value; recipes() pairs each
 * output name with a function that layers such instruments; makeEffects() runs those functions in
 * list order and gives each result the same finishing chain. Levels inside a recipe are therefore
 * only relative, since the finishing chain sets the final loudness. Noise and random choices come
 * mainly from one shared generator, so what a recipe produces can depend on the recipes that ran
 * before it.
 */
#include "Effects.h"

#include <cmath>
#include <functional>

namespace sfx {

namespace {

// Shared state: each draw advances it. Adding, removing or moving a recipe that uses noise or
// random values changes the later ones that do too, and a second makeEffects() call in the same
// process continues from where the first one stopped.
Noise rng(20240611);

// --- small instruments -------------------------------------------------------

// A soft mallet note (marimba-like): FM with a quickly falling index.
Buffer mallet(float midi, float len = 0.35f, float bright = 2.0f) {
    // The modulator runs at four times the note, and its index falls fast, so the bright attack
    // soon gives way to a nearly pure tone.
    Buffer b = fmTone(noteHz(midi), 4.0f, bright, len, 18.0f);
    Buffer body = tone(Wave::Sine, noteHz(midi), noteHz(midi), len);
    // The plain sine holds up the fundamental while the FM part changes colour. Both have the same
    // length, so the buffer does not grow, and the single envelope that follows shapes them
    // together.
    mixInto(b, body, 0, 0.6f);
    expDecay(b, 0.002f, len * 0.22f);
    return b;
}

// A glassy bell: FM with an inharmonic ratio and a long tail.
Buffer bell(float midi, float len = 0.9f) {
    // The ratio of 3.5 puts the side tones between the harmonics of the note, and the index decays
    // more slowly than in mallet(), which keeps the ring glassy for longer.
    Buffer b = fmTone(noteHz(midi), 3.5f, 1.6f, len, 4.0f);
    expDecay(b, 0.002f, len * 0.25f);
    return b;
}

// A bubble pop: a sine whose pitch jumps upwards as it dies.
Buffer pop(float f0, float f1, float len = 0.09f) {
    Buffer b = tone(Wave::Sine, f0, f1, len, 2.0f);
    expDecay(b, 0.001f, len * 0.25f);
    // A 6 ms noise tick, about 132 samples, marks the onset. It is mixed in after the sine's
    // envelope, so that decay does not touch it.
    Buffer click = tone(Wave::Noise, 1, 1, 0.006f, 1, &rng);
    highPass(click, 2500);
    mixInto(b, click, 0, 0.35f);
    return b;
}

// Successive calls give different noise because each one moves the shared generator on.
Buffer noiseBurst(float len) { return tone(Wave::Noise, 1, 1, len, 1, &rng); }

// Filtered noise whose band travels from c0 to c1, which gives the sense of movement. Attack,
// decay and release take 45, 10 and 45 percent of the length, so nothing is left for a steady
// part: with len 0.4 they last 0.18, 0.04 and 0.18 s.
Buffer whoosh(float c0, float c1, float len, float q = 2.0f) {
    Buffer b = noiseBurst(len);
    sweepBandPass(b, c0, c1, q);
    adsr(b, len * 0.45f, len * 0.1f, 0.8f, len * 0.45f);
    return b;
}

// Joins a noise blast that darkens as it fades with a sine thump that drops in pitch. A thumpHz of
// 70 sweeps from 154 down to 42 Hz during the first 60 percent of the length; bright only moves
// the starting cutoff of the noise, for example 1.3 gives 2340 Hz.
Buffer boom(float len, float thumpHz, float bright) {
    Buffer b = noiseBurst(len);
    sweepLowPass(b, 1800.0f * bright, 120.0f, 0.8f);
    expDecay(b, 0.003f, len * 0.18f);
    Buffer thump = tone(Wave::Sine, thumpHz * 2.2f, thumpHz * 0.6f, len * 0.6f, 3.0f);
    expDecay(thump, 0.002f, len * 0.12f);
    mixInto(b, thump, 0, 1.4f);
    // Saturation comes after the mix, because the thump enters at 1.4 and the sum can exceed 1;
    // clipping the layers separately would not bind them together.
    softClip(b, 1.8f);
    return b;
}

// A very short triangle blip that drops to 80 percent of its pitch, for example 1800 to 1440 Hz.
// Other recipes use it as the attack of a longer sound.
Buffer clickTick(float hz, float len = 0.04f) {
    Buffer b = tone(Wave::Triangle, hz, hz * 0.8f, len, 1.5f);
    expDecay(b, 0.0005f, len * 0.18f);
    return b;
}

// Calls the voice once per note, in order, and starts note i at i * spacing seconds, so a spacing
// of 0 strikes them together. The result grows to hold the last tail; an empty note list gives an
// empty buffer.
Buffer chord(const std::vector<float>& notes, float spacing, const std::function<Buffer(float)>& voice) {
    Buffer out;
    for (size_t i = 0; i < notes.size(); ++i) mixInto(out, voice(notes[i]), spacing * static_cast<float>(i), 0.7f);
    return out;
}

// Sums five sines at ratios that are not whole numbers, which the ear takes for metal. Higher
// partials are weaker and die sooner: with len 0.7 the decay setting falls from 0.21 s for the
// first to about 0.06 s for the fifth. A 20 ms noise burst adds the strike.
Buffer metalHit(float f, float len) {
    static const float ratios[] = {1.0f, 2.76f, 5.40f, 8.93f, 13.34f};
    Buffer b;
    for (int i = 0; i < 5; ++i) {
        Buffer p = tone(Wave::Sine, f * ratios[i], f * ratios[i], len);
        expDecay(p, 0.001f, len * 0.3f / (1.0f + i * 0.6f));
        mixInto(b, p, 0, 1.0f / (1.0f + i));
    }
    Buffer hit = noiseBurst(0.02f);
    highPass(hit, 3000);
    mixInto(b, hit, 0, 0.5f);
    return b;
}

// Scatters short band-passed noise grains over the length. With no grains the loop is skipped,
// including its divisions by the count, and the result is silence of the given length.
Buffer crack(float cutoff, float len, int grains) {
    Buffer b(static_cast<size_t>(samples(len)), 0.0f);
    for (int i = 0; i < grains; ++i) {
        Buffer g = noiseBurst(rng.range(0.008f, 0.03f));
        bandPass(g, cutoff * rng.range(0.7f, 1.4f), 1.2f);
        expDecay(g, 0.0005f, 0.006f);
        // The exponent above 1 crowds the grains towards the start and thins them out later. With
        // len 0.22 and 14 grains, grain 1 starts near 0.003 s, grain 7 near 0.058 s and grain 13
        // near 0.156 s, which leaves room for the last one to finish.
        const float at = len * 0.8f * std::pow(static_cast<float>(i) / static_cast<float>(grains), 1.6f);
        // A random level keeps the grains uneven, while the second factor fades the series from 1
        // towards 0.4.
        mixInto(b, g, at, rng.range(0.5f, 1.0f) * (1.0f - 0.6f * static_cast<float>(i) / static_cast<float>(grains)));
    }
    return b;
}

// Like metalHit() but with four closer partials that share one decay time, and each slides down by
// 1 percent, which keeps the ring from sounding static.
Buffer glassClink(float f, float len) {
    Buffer b;
    const float parts[] = {1.0f, 1.47f, 2.09f, 2.56f};
    for (int i = 0; i < 4; ++i) {
        Buffer p = tone(Wave::Sine, f * parts[i], f * parts[i] * 0.99f, len);
        expDecay(p, 0.0005f, len * 0.15f);
        mixInto(b, p, 0, 0.5f / (1.0f + i * 0.5f));
    }
    return b;
}

// Drops count short bells at random times within len. The last may start just before len and rings
// for 0.35 s more, so the result can be up to len + 0.35 s long.
Buffer sparkle(float baseMidi, float len, int count) {
    Buffer b;
    static const int pent[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
    for (int i = 0; i < count; ++i) {
        // The upper bound stays below 10 because the cast truncates to an index into ten entries:
        // a draw of 6.4 gives index 6, an offset of 14, and so note 98 for a base of 84. Change
        // the bound together with the table.
        const float m = baseMidi + static_cast<float>(pent[static_cast<int>(rng.range(0, 9.99f))]);
        Buffer n = bell(m, 0.35f);
        mixInto(b, n, rng.range(0.0f, len), 0.35f);
    }
    return b;
}

// A cartoon voice: a buzzing source through three vowel formants, gliding from
// one vowel and pitch to another.
Buffer voice(float hz0, float hz1, const float (&v0)[3], const float (&v1)[3], float len) {
    // A saw is rich in harmonics, so each formant filter finds something to pass wherever its band
    // lies.
    Buffer src = tone(Wave::Saw, hz0, hz1, len, 1.0f);
    wobble(src, 6.0f, 0.1f);
    Buffer out(src.size(), 0.0f);
    const float gains[3] = {1.0f, 0.6f, 0.25f};
    for (int f = 0; f < 3; ++f) {
        // The filter works in place, so each formant starts from a fresh copy of the source.
        // Filtering src itself would chain the bands and leave almost nothing.
        Buffer band = src;
        sweepBandPass(band, v0[f], v1[f], 6.0f);
        for (size_t i = 0; i < out.size(); ++i) out[i] += band[i] * gains[f];
    }
    adsr(out, 0.03f, 0.1f, 0.8f, len * 0.35f);
    return out;
}

// Centre frequencies in Hz of three formants per vowel, lowest first, matching the gains in
// voice(). That function takes references to arrays of exactly three floats, so another size does
// not compile.
const float kA[3] = {800, 1150, 2900};
const float kO[3] = {450, 800, 2830};
const float kU[3] = {325, 700, 2700};
const float kE[3] = {400, 1700, 2600};
const float kI[3] = {290, 2000, 2900};

// --- the recipes -------------------------------------------------------------

std::vector<std::pair<std::string, std::function<Buffer()>>> recipes() {
    std::vector<std::pair<std::string, std::function<Buffer()>>> r;
    // Only stores the function; nothing is synthesised until makeEffects() calls it. The name
    // becomes the output file name, so a repeated one would write to the same path twice.
    auto add = [&r](std::string n, std::function<Buffer()> f) { r.emplace_back(std::move(n), std::move(f)); };

    // Play
    add("SfxBallShot", [] {
        Buffer b = whoosh(600, 2600, 0.16f, 1.5f);
        mixInto(b, pop(320, 700, 0.1f), 0, 0.8f);
        return b;
    });
    add("SfxPowerupShot", [] {
        Buffer b = whoosh(500, 4000, 0.25f, 1.2f);
        Buffer z = tone(Wave::Square, 400, 1300, 0.22f, 1.5f);
        lowPass(z, 2500);
        expDecay(z, 0.005f, 0.07f);
        mixInto(b, z, 0, 0.35f);
        mixInto(b, sparkle(84, 0.2f, 4), 0.05f, 0.6f);
        return b;
    });
    // The lambda is needed because a voice takes just the note, whereas mallet() also wants its
    // length and brightness.
    add("SfxSwitchBubble", [] { return chord({79, 84}, 0.06f, [](float m) { return mallet(m, 0.18f, 1.2f); }); });
    // The numbered variants capture i by value, since the stored functions run long after this
    // loop has ended.
    for (int i = 0; i < 4; ++i)
        add("SfxBallPops_" + std::to_string(i + 1), [i] {
            // Each variant starts 12 percent higher than the one before: about 380, 426, 477 and
            // 534 Hz, each rising to 3.2 times its start.
            const float f = 380.0f * std::pow(1.12f, static_cast<float>(i));
            return pop(f, f * 3.2f, 0.085f);
        });
    add("SfxBubbleBounce", [] {
        Buffer b = tone(Wave::Sine, 1000, 650, 0.07f, 2.0f);
        expDecay(b, 0.0005f, 0.015f);
        mixInto(b, clickTick(2400, 0.02f), 0, 0.3f);
        return b;
    });
    add("SfxBubbleBounceWooden2", [] {
        Buffer b = tone(Wave::Triangle, 520, 470, 0.12f);
        expDecay(b, 0.0005f, 0.02f);
        Buffer k = noiseBurst(0.03f);
        bandPass(k, 1400, 2.5f);
        expDecay(k, 0.0005f, 0.006f);
        mixInto(b, k, 0, 0.8f);
        return b;
    });
    for (int i = 0; i < 3; ++i)
        add("SfxBubbles_" + std::to_string(i + 1), [i] {
            Buffer b;
            // The variants have 4, 5 and 6 pops. The random delay of at most 10 ms is smaller than
            // the 35 ms spacing, so the pops stay in order.
            for (int k = 0; k < 4 + i; ++k) {
                const float f = rng.range(500, 1100);
                mixInto(b, pop(f, f * 2.5f, 0.06f), 0.035f * k + rng.range(0, 0.01f), 0.6f);
            }
            return b;
        });
    add("SfxTargetBall", [] {
        Buffer b;
        for (int k = 0; k < 3; ++k) {
            // Three chirps, 2200 to 3600, 2500 to 3800 and 2800 to 4000 Hz. Each lasts 70 ms and
            // they start 90 ms apart, which leaves a short gap between them.
            Buffer c = tone(Wave::Sine, 2200 + 300 * k, 3600 + 200 * k, 0.07f, 0.6f);
            wobble(c, 45, 0.5f);
            adsr(c, 0.005f, 0.02f, 0.7f, 0.03f);
            mixInto(b, c, 0.09f * k, 0.6f);
        }
        // Applied once to the finished mix, so all the chirps share one room.
        reverb(b, 0.2f, 0.3f);
        return b;
    });
    for (int i = 0; i < 3; ++i)
        add("SfxBrickCracks_" + std::to_string(i + 1), [i] {
            Buffer b = crack(900.0f + 250.0f * i, 0.22f, 14);
            Buffer thud = tone(Wave::Sine, 180, 90, 0.12f, 2.0f);
            expDecay(thud, 0.001f, 0.025f);
            mixInto(b, thud, 0, 0.9f);
            return b;
        });
    for (int i = 0; i < 3; ++i)
        add("SfxIceCracks_" + std::to_string(i + 1), [i] {
            Buffer b = crack(3500.0f + 500.0f * i, 0.18f, 10);
            // The clink outlasts the 0.18 s crack and stretches the clip to about 0.51 s.
            mixInto(b, glassClink(1900.0f + 230.0f * i, 0.5f), 0.01f, 0.7f);
            return b;
        });
    add("SfxMetal", [] { return metalHit(620, 0.7f); });
    add("SfxMetalVanish", [] {
        Buffer b = metalHit(700, 0.5f);
        Buffer s = whoosh(6000, 1500, 0.5f, 3.0f);
        mixInto(b, s, 0.05f, 0.4f);
        reverb(b, 0.3f, 0.5f);
        return b;
    });
    add("SfxMagicBrick", [] {
        Buffer b = chord({76, 83, 88, 95}, 0.05f, [](float m) { return bell(m, 0.5f); });
        mixInto(b, crack(1600, 0.15f, 8), 0, 0.5f);
        reverb(b, 0.3f, 0.5f);
        return b;
    });
    add("SfxExplosion1", [] { return boom(0.8f, 70, 1.0f); });
    add("SfxExplosion2", [] {
        Buffer b = boom(0.9f, 55, 1.3f);
        mixInto(b, crack(2500, 0.4f, 18), 0.02f, 0.4f);
        return b;
    });
    add("SfxLightning", [] {
        Buffer b(static_cast<size_t>(samples(0.5f)), 0.0f);
        // Twelve random zaps, one every 30 ms. The latest possible end is 0.33 + 0.02 + 0.08 =
        // 0.43 s, inside the half-second buffer.
        for (int k = 0; k < 12; ++k) {
            Buffer z = tone(Wave::Saw, rng.range(300, 1400), rng.range(100, 600), rng.range(0.03f, 0.08f));
            expDecay(z, 0.001f, 0.02f);
            mixInto(b, z, 0.03f * k + rng.range(0, 0.02f), 0.35f);
        }
        Buffer n = noiseBurst(0.5f);
        highPass(n, 2500);
        expDecay(n, 0.002f, 0.08f);
        mixInto(b, n, 0, 0.5f);
        // Filters the zaps and the hiss only; the boom is added afterwards and keeps its own tone.
        lowPass(b, 6000);
        mixInto(b, boom(0.5f, 90, 0.6f), 0.02f, 0.5f);
        return b;
    });
    add("SfxRainbow", [] {
        Buffer b = chord({72, 74, 76, 79, 81, 84, 86, 88, 91}, 0.045f, [](float m) { return bell(m, 0.45f); });
        reverb(b, 0.35f, 0.6f);
        return b;
    });
    add("SfxRainbowFlower", [] {
        Buffer b = chord({79, 83, 86}, 0.0f, [](float m) { return bell(m, 0.8f); });
        mixInto(b, sparkle(91, 0.3f, 5), 0.05f, 0.5f);
        reverb(b, 0.3f, 0.5f);
        return b;
    });
    add("SfxShuriken", [] {
        Buffer b = whoosh(800, 5000, 0.35f, 2.5f);
        // Starts shortly after the first whoosh has peaked at about 0.16 s and sweeps the other
        // way, so the sound seems to go out and come back.
        mixInto(b, whoosh(5000, 900, 0.3f, 2.5f), 0.18f, 0.8f);
        mixInto(b, metalHit(1800, 0.25f), 0.05f, 0.25f);
        return b;
    });
    add("SfxHammer", [] {
        Buffer b = boom(0.35f, 110, 0.5f);
        mixInto(b, metalHit(480, 0.4f), 0, 0.4f);
        return b;
    });
    add("SfxBomb", [] { return boom(0.9f, 60, 1.1f); });
    add("SfxTriBomb", [] {
        Buffer b;
        // Three overlapping blasts 0.12 s apart, with the thump falling from 75 to 67 to 59 Hz.
        for (int k = 0; k < 3; ++k) mixInto(b, boom(0.6f, 75.0f - 8.0f * k, 1.0f), 0.12f * k, 0.7f);
        return b;
    });
    add("SfxDynamite", [] {
        Buffer fuse = noiseBurst(0.35f);
        highPass(fuse, 3500);
        wobble(fuse, 30, 0.6f);
        // The fuse is turned down before the blast is mixed into the same buffer; doing it later
        // would quieten both.
        gain(fuse, 0.25f);
        Buffer b = fuse;
        // The blast begins 50 ms before the fuse ends, so there is no gap, and extends the clip to
        // about 1.3 s.
        mixInto(b, boom(1.0f, 50, 1.4f), 0.3f, 1.0f);
        return b;
    });
    for (int i = 0; i < 3; ++i)
        add("SfxCompleteBallShots_" + std::to_string(i + 1), [i] {
            Buffer b = whoosh(700.0f + 200.0f * i, 3500, 0.2f, 2.0f);
            mixInto(b, pop(500.0f + 80.0f * i, 1500, 0.1f), 0.0f, 0.6f);
            return b;
        });
    for (int i = 0; i < 3; ++i)
        add("SfxCompleteBallXs_" + std::to_string(i + 1), [i] {
            Buffer b = pop(600.0f + 120.0f * i, 2000, 0.09f);
            mixInto(b, bell(88.0f + 2.0f * i, 0.4f), 0.02f, 0.45f);
            return b;
        });
    add("SfxPowerUpFill", [] {
        Buffer b = tone(Wave::Triangle, 500, 1300, 0.25f, 0.8f);
        adsr(b, 0.01f, 0.05f, 0.7f, 0.1f);
        lowPass(b, 3000);
        mixInto(b, sparkle(88, 0.15f, 2), 0.1f, 0.4f);
        return b;
    });
    add("SfxPowerUpFull", [] {
        Buffer b = chord({72, 76, 79, 84}, 0.07f, [](float m) { return mallet(m, 0.5f, 2.5f); });
        mixInto(b, sparkle(91, 0.5f, 8), 0.25f, 0.5f);
        reverb(b, 0.3f, 0.5f);
        return b;
    });
    add("SfxPowerUpAdd", [] {
        Buffer b = chord({84, 91}, 0.06f, [](float m) { return bell(m, 0.5f); });
        reverb(b, 0.25f, 0.4f);
        return b;
    });

    // Screens
    add("SfxScreenSwitchingIn", [] { return whoosh(400, 3000, 0.4f, 1.8f); });
    // The same whoosh as for switching in, with the band travelling the opposite way.
    add("SfxScreenSwitchingOut", [] { return whoosh(3000, 400, 0.4f, 1.8f); });
    add("SfxPopUpShow", [] {
        Buffer b = tone(Wave::Sine, 350, 900, 0.14f, 1.5f);
        adsr(b, 0.005f, 0.03f, 0.6f, 0.08f);
        mixInto(b, mallet(84, 0.25f, 1.0f), 0.08f, 0.5f);
        return b;
    });
    add("SfxPopUpHide", [] {
        Buffer b = tone(Wave::Sine, 900, 330, 0.14f, 1.5f);
        adsr(b, 0.005f, 0.03f, 0.6f, 0.08f);
        return b;
    });
    add("SfxPopupYes", [] { return chord({72, 79}, 0.07f, [](float m) { return mallet(m); }); });
    add("SfxPopupNo", [] { return chord({74, 67}, 0.07f, [](float m) { return mallet(m); }); });
    add("SfxPopupClose", [] {
        Buffer b = mallet(71, 0.2f, 1.0f);
        mixInto(b, clickTick(1500), 0, 0.4f);
        return b;
    });
    add("SfxSettingOn", [] {
        Buffer b = clickTick(1800);
        mixInto(b, chord({79, 86}, 0.05f, [](float m) { return bell(m, 0.4f); }), 0.02f, 0.5f);
        return b;
    });
    add("SfxSettingSound", [] { Buffer b = clickTick(2000); mixInto(b, mallet(84, 0.2f), 0.0f, 0.6f); return b; });
    add("SfxSettingMusic", [] { Buffer b = clickTick(1700); mixInto(b, mallet(79, 0.2f), 0.0f, 0.6f); return b; });
    add("SfxHomeButton", [] { return chord({76, 72}, 0.06f, [](float m) { return mallet(m, 0.3f); }); });
    add("SfxReplayButton", [] { return chord({72, 76, 72}, 0.06f, [](float m) { return mallet(m, 0.3f); }); });
    add("SfxNextButton", [] { return chord({72, 76, 79}, 0.06f, [](float m) { return mallet(m, 0.3f); }); });
    add("SfxQuitGamePopup", [] { return chord({69, 65}, 0.1f, [](float m) { return mallet(m, 0.4f); }); });
    add("SfxBackButton", [] { return chord({79, 74}, 0.06f, [](float m) { return mallet(m, 0.3f); }); });
    add("SfxShareButton", [] { return chord({74, 81}, 0.06f, [](float m) { return bell(m, 0.5f); }); });
    add("SfxVictory", [] {
        Buffer b;
        const float mel[] = {72, 76, 79, 84};
        for (int k = 0; k < 4; ++k) mixInto(b, mallet(mel[k], 0.4f, 2.5f), 0.12f * k, 0.8f);
        // The held chord enters at 0.5 s, while the last melody note, begun at 0.36 s, still
        // rings. Five notes at 0.22 each add up to 1.1 at most, so the chord stays in proportion
        // to the melody.
        for (float m : {72.0f, 76.0f, 79.0f, 84.0f, 88.0f}) {
            Buffer n = tone(Wave::Triangle, noteHz(m), noteHz(m), 1.2f);
            adsr(n, 0.02f, 0.3f, 0.5f, 0.6f);
            mixInto(b, n, 0.5f, 0.22f);
        }
        mixInto(b, sparkle(91, 0.8f, 10), 0.5f, 0.5f);
        reverb(b, 0.35f, 0.7f);
        return b;
    });
    for (int i = 0; i < 3; ++i)
        add("SfxRatingStars_" + std::to_string(i + 1), [i] {
            // Each star is four semitones above the one before: 79, 83 and 87, each paired with
            // the fifth above it.
            const float m = 79.0f + 4.0f * i;
            Buffer b = chord({m, m + 7}, 0.03f, [](float n) { return bell(n, 0.6f); });
            reverb(b, 0.3f, 0.5f);
            return b;
        });
    add("SfxVoiceVictory_1", [] {
        Buffer b = voice(300, 420, kU, kA, 0.25f);  // "wa"
        // The second syllable starts 30 ms before the first ends, so the two run together as one
        // word.
        mixInto(b, voice(480, 560, kO, kU, 0.35f), 0.22f, 1.0f);  // "hoo"
        return b;
    });
    add("SfxVoiceVictory_2", [] {
        Buffer b = voice(330, 520, kI, kE, 0.5f);  // "yeah!"
        return b;
    });
    add("SfxVoiceFailed_1", [] { return voice(380, 230, kA, kO, 0.7f); });  // "aww"
    add("SfxVoiceFailed_2", [] {
        Buffer b = voice(330, 300, kO, kO, 0.2f);  // "oh"
        mixInto(b, voice(300, 200, kO, kU, 0.45f), 0.22f, 1.0f);  // "no"
        return b;
    });
    add("SfxSaveMe", [] {
        Buffer b;
        // Alternates two notes every 0.12 s, like an alarm, for three rounds.
        for (int k = 0; k < 3; ++k) {
            mixInto(b, mallet(81, 0.2f, 2.0f), 0.24f * k, 0.7f);
            mixInto(b, mallet(76, 0.2f, 2.0f), 0.24f * k + 0.12f, 0.7f);
        }
        return b;
    });
    add("SfxLevelSelectButton", [] {
        // A generator of its own makes this pluck independent of its place in the list, and it
        // leaves the shared one untouched.
        Noise n(7);
        Buffer b = pluck(noteHz(76), 0.4f, 0.6f, n);
        expDecay(b, 0.002f, 0.1f);
        mixInto(b, mallet(88, 0.2f, 1.0f), 0.0f, 0.3f);
        return b;
    });
    add("SfxHomeLike", [] {
        Buffer b = chord({76, 80, 83, 88}, 0.05f, [](float m) { return bell(m, 0.6f); });
        reverb(b, 0.3f, 0.5f);
        return b;
    });
    add("SfxHomeSocial", [] { return chord({74, 78, 81}, 0.05f, [](float m) { return mallet(m, 0.35f); }); });
    add("SfxHomeFacebook", [] { return chord({71, 76, 79}, 0.05f, [](float m) { return mallet(m, 0.35f); }); });
    add("SfxCoinButton", [] {
        Buffer a = tone(Wave::Square, noteHz(83), noteHz(83), 0.07f);
        Buffer c = tone(Wave::Square, noteHz(88), noteHz(88), 0.35f);
        expDecay(c, 0.001f, 0.08f);
        lowPass(a, 4000); lowPass(c, 4000);
        // Joined end to end rather than mixed: the short first note stops where the second begins,
        // giving 0.42 s in total.
        Buffer b = concat({a, c});
        gain(b, 0.6f);
        return b;
    });
    add("SfxBuyNotEnoughCoin", [] {
        Buffer b = tone(Wave::Square, 220, 160, 0.3f);
        lowPass(b, 1200);
        adsr(b, 0.005f, 0.05f, 0.7f, 0.1f);
        return b;
    });
    add("SfxIAPComplete", [] {
        Buffer b;
        // The remainder makes the notes run 88, 91, 94 twice over, 60 ms apart.
        for (int k = 0; k < 6; ++k) mixInto(b, bell(88.0f + (k % 3) * 3.0f, 0.35f), 0.06f * k, 0.5f);
        reverb(b, 0.3f, 0.5f);
        return b;
    });

    // Registry entries that no screen plays today: small sounds all the same.
    add("SfxBoostReceived", [] { return chord({79, 83, 86}, 0.05f, [](float m) { return bell(m, 0.5f); }); });
    add("SfxComboButton", [] { return chord({76, 81}, 0.05f, [](float m) { return mallet(m, 0.3f); }); });
    add("SfxPowerupChosen", [] { return chord({81, 88}, 0.05f, [](float m) { return bell(m, 0.5f); }); });
    add("SfxFailed", [] { return chord({67, 64, 60}, 0.15f, [](float m) { return mallet(m, 0.5f); }); });
    add("SfxComboPack", [] { return sparkle(84, 0.3f, 6); });
    add("SfxShopButton", [] { return chord({74, 79}, 0.05f, [](float m) { return mallet(m, 0.3f); }); });
    add("SfxLifeButton", [] { return chord({77, 81}, 0.05f, [](float m) { return mallet(m, 0.3f); }); });
    add("SfxShopCharacterTransition", [] { return whoosh(600, 2500, 0.35f, 2.0f); });
    add("SfxBuyButton", [] { return chord({72, 79, 84}, 0.04f, [](float m) { return mallet(m, 0.3f); }); });
    add("SfxBuySuccess", [] { return chord({72, 76, 79, 84}, 0.06f, [](float m) { return bell(m, 0.5f); }); });
    add("SfxBuyNotEnoughCoinOK", [] { return mallet(72, 0.3f); });
    add("SfxComboFill", [] {
        Buffer b = tone(Wave::Triangle, 600, 1200, 0.2f);
        adsr(b, 0.01f, 0.05f, 0.7f, 0.08f);
        return b;
    });
    add("SfxVoiceCharacters", [] { return voice(420, 520, kE, kI, 0.3f); });
    add("SfxWarning", [] {
        // The second note starts only when the first one's 0.15 s are over, so they sound as two
        // separate warnings.
        Buffer b = concat({mallet(77, 0.15f, 3.0f), mallet(77, 0.25f, 3.0f)});
        return b;
    });
    return r;
}

}  // namespace

// Runs the recipes in list order, which is also the order of the draws from the shared generator,
// and finishes each sound in the same way. The order of the steps matters: filtering changes the
// peak, so the level is set after it, and the edge fades come last so that nothing alters the ends
// again.
std::vector<NamedSound> makeEffects() {
    std::vector<NamedSound> out;
    // The list returned by recipes() lives until the loop ends, so name and make may refer into
    // it.
    for (auto& [name, make] : recipes()) {
        Buffer b = make();
        lowPass(b, 9000);  // tame harsh tops
        highPass(b, 40);   // no offset or rumble
        normalize(b, 0.7f);
        // Keep dense sounds (square buzzes, noise) from sounding louder than the rest.
        double sum = 0;
        for (float s : b) sum += static_cast<double>(s) * s;
        // The check for an empty buffer avoids dividing by zero.
        const float rms = b.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(b.size())));
        // Only ever turns a sound down. A square wave peaking at 0.7 has an RMS near 0.7 and is
        // scaled by about 0.31, while a sparse click stays below the limit and keeps its peak.
        if (rms > 0.22f) gain(b, 0.22f / rms);
        declick(b);
        out.push_back({name, std::move(b)});
    }
    return out;
}

}  // namespace sfx
