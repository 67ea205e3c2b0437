/*
 * Builds sounds from noise, a filter, envelopes and oscillators. AddTone adds a shaped note onto
 * what the clip already holds, so calls layer, and Normalize scales the sum to a chosen peak. The
 * clip's samples must be sized before AddTone, which does nothing on an empty clip.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

float Noise::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

void Svf::Set(float sampleRate, float cutoff, float resonance) {
    const float c = std::clamp(cutoff, 10.0f, sampleRate * 0.45f);
    f_ = 2.0f * std::sin(3.14159265f * c / (2.0f * sampleRate));  // oversampled twice below
    q_ = 2.0f * (1.0f - std::clamp(resonance, 0.0f, 0.98f));
}

void Svf::Process(float x) {
    // Two steps on the same input match the doubled rate in Set; low, band and high carry over
    // between calls.
    for (int i = 0; i < 2; ++i) {
        low += f_ * band;
        high = x - low - q_ * band;
        band += f_ * high;
    }
}

// Rises linearly to 1 over attack, then falls to about 0.37 one decay time later; a decay of 0
// holds at 1.
float Envelope(float t, float attack, float decay) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return decay > 0.0f ? std::exp(-(t - attack) / decay) : 1.0f;
}

float NoteHz(float note) {
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

namespace {

// The step correction of a band-limited edge at phase t (0..1) for increment dt.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float Oscillator(Wave wave, float phase, float dt) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTau * phase);
        case Wave::Triangle:
            return 1.0f - 4.0f * std::fabs(phase - 0.5f);
        case Wave::Saw:
            return 2.0f * phase - 1.0f - PolyBlep(phase, dt);
        case Wave::Square: {
            float v = phase < 0.5f ? 1.0f : -1.0f;
            v += PolyBlep(phase, dt);
            // Shifting by half a cycle moves the falling edge from 0.5 to 0, where PolyBlep
            // corrects edges.
            float shifted = phase + 0.5f;
            if (shifted >= 1.0f) shifted -= 1.0f;
            return v - PolyBlep(shifted, dt);
        }
    }
    return 0.0f;
}

}  // namespace

void AddTone(AudioClip& clip, const Tone& tone, bool wrap) {
    const float sr = static_cast<float>(clip.sampleRate);
    const auto size = static_cast<long>(clip.samples.size());
    if (size == 0) return;
    const long first = std::lround(tone.start * sr);
    const long count = std::lround(tone.length * sr);
    // The fade-out takes 10 ms, or half of a tone shorter than 20 ms, so the end does not click.
    const float release = std::min(0.01f, tone.length * 0.5f);
    float phase = 0.0f;
    for (long i = 0; i < count; ++i) {
        long at = first + i;
        if (at >= size) {
            if (!wrap) break;
            // A tail past the end folds onto the start: with 100 samples, 105 becomes 5.
            at %= size;
        }
        if (at < 0) continue;
        const float t = static_cast<float>(i) / sr;
        const float u = tone.length > 0.0f ? t / tone.length : 0.0f;
        // The glide is even in pitch: from 220 to 880 Hz it passes 440 halfway.
        float hz = tone.endHz > 0.0f ? tone.hz * std::pow(tone.endHz / tone.hz, u) : tone.hz;
        if (tone.vibratoDepth > 0.0f)
            hz *= std::exp2(tone.vibratoDepth * std::sin(kTau * tone.vibratoHz * t) / 12.0f);
        const float dt = hz / sr;
        float env = Envelope(t, tone.attack, tone.decay);
        const float left = tone.length - t;
        if (left < release) env *= std::max(0.0f, left / release);
        clip.samples[static_cast<std::size_t>(at)] +=
            tone.amp * env * Oscillator(tone.wave, phase, dt);
        // Summing steps keeps the wave continuous while hz changes; only the fraction is kept, as
        // Oscillator works on one cycle.
        phase += dt;
        phase -= std::floor(phase);
    }
}

void Normalize(AudioClip& clip, float peak) {
    float loudest = 0.0f;
    for (float s : clip.samples) loudest = std::max(loudest, std::fabs(s));
    // A silent clip stays as it is, which also avoids dividing by zero.
    if (loudest <= 0.0f) return;
    const float k = peak / loudest;
    for (float& s : clip.samples) s *= k;
}

}  // namespace engine::synth
