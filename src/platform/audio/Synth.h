#pragma once
#include <cstdint>

#include "platform/audio/AudioClip.h"

// Small building blocks for sounds made by the program: oscillators,
// envelopes, noise and filters writing into an AudioClip's samples.
namespace engine::synth {

inline constexpr float kTau = 6.28318530718f;

enum class Wave { Sine, Triangle, Square, Saw };

// White noise in -1..1 from a fixed seed: a sound renders the same every time.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 22222u) : state_(seed != 0 ? seed : 1u) {}
    float Next();

private:
    std::uint32_t state_;
};

// A state-variable filter: low, band and high pass from one update.
class Svf {
public:
    void Set(float sampleRate, float cutoff, float resonance);  // resonance 0..1
    void Process(float x);
    float low = 0.0f, band = 0.0f, high = 0.0f;

private:
    float f_ = 0.1f, q_ = 1.0f;
};

// Attack (linear) then exponential decay with time constant `decay`.
float Envelope(float t, float attack, float decay);

// Frequency of a MIDI note number (69 = 440 Hz).
float NoteHz(float note);

struct Tone {
    float start = 0.0f;   // seconds into the clip
    float length = 0.3f;  // seconds; the tone ends with a short fade here
    float hz = 440.0f;
    float endHz = 0.0f;  // glide target; 0 keeps the pitch
    float amp = 0.5f;
    Wave wave = Wave::Sine;
    float attack = 0.005f;
    float decay = 0.2f;
    float vibratoHz = 0.0f, vibratoDepth = 0.0f;  // depth in semitones
};

// Adds a tone (band-limited edges for square and saw). When `wrap` is set,
// what runs past the end of the clip comes back at its start: music loops
// without a seam.
void AddTone(AudioClip& clip, const Tone& tone, bool wrap = false);

// Scales the clip so its loudest sample is `peak`.
void Normalize(AudioClip& clip, float peak);

}  // namespace engine::synth
