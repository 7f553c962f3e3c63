#pragma once
// Building blocks of the sound synthesiser: oscillators, envelopes, filters and
// mixing over plain sample buffers (mono floats, -1 ... 1).
#include <cstdint>
#include <functional>
#include <vector>

namespace sfx {

using Buffer = std::vector<float>;

constexpr int kRate = 22050;  // samples per second of every generated sound

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// Deterministic noise source, so the tool writes the same files every run.
class Noise {
public:
    explicit Noise(uint32_t seed = 1) : state_(seed ? seed : 1) {}
    float next();                      // uniform in -1 ... 1
    float range(float lo, float hi);   // uniform in lo ... hi
private:
    uint32_t state_;
};

// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
float noteHz(float midi);
int samples(float seconds);

// One oscillator sweeping its frequency from f0 to f1 (exponentially) over `seconds`;
// `shape` bends the sweep (1 = even in pitch, >1 = fast start, <1 = slow start).
Buffer tone(Wave wave, float f0, float f1, float seconds, float shape = 1.0f, Noise* noise = nullptr);
// Frequency modulation bell/mallet: carrier f, modulator f * ratio with an index that decays.
Buffer fmTone(float f, float ratio, float index, float seconds, float indexDecay);
// Plucked string (Karplus-Strong) with a brightness of 0 ... 1.
Buffer pluck(float f, float seconds, float brightness, Noise& noise);

// Envelopes, applied in place.
void adsr(Buffer& b, float attack, float decay, float sustain, float release);
void expDecay(Buffer& b, float attack, float halfLife);
void fadeOut(Buffer& b, float seconds);
void gain(Buffer& b, float g);
// Tremolo / vibrato style amplitude wobble.
void wobble(Buffer& b, float hz, float depth);

// Filters, in place. Cutoffs in Hz; q of a band pass is its sharpness.
void lowPass(Buffer& b, float cutoff, float q = 0.707f);
void highPass(Buffer& b, float cutoff, float q = 0.707f);
void bandPass(Buffer& b, float centre, float q);
// A band pass whose centre moves from c0 to c1 over the buffer.
void sweepBandPass(Buffer& b, float c0, float c1, float q);
void sweepLowPass(Buffer& b, float c0, float c1, float q = 0.707f);
// Soft saturation for warmth.
void softClip(Buffer& b, float drive);

// Small room reverb; `wet` 0 ... 1. With `wrap`, the tail folds back to the start
// (for loops that must join without a click).
void reverb(Buffer& b, float wet, float roomSize, bool wrap = false);
// A single echo.
void echo(Buffer& b, float delaySeconds, float feedback, int repeats);

// Adds `src` into `dst` at `atSeconds` with gain `g`, growing `dst` as needed (or
// wrapping around its end with `wrap`).
void mixInto(Buffer& dst, const Buffer& src, float atSeconds, float g = 1.0f, bool wrap = false);
Buffer concat(const std::vector<Buffer>& parts);
// Scales so the loudest sample is `peak`.
void normalize(Buffer& b, float peak);
// Adds a few milliseconds of fade at both ends, so a clip starts and ends without a click.
void declick(Buffer& b);

}  // namespace sfx
