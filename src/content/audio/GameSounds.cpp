/*
 * Synthesizes the sound effects and the music loop from tones and filtered noise, then registers
 * them with the audio system. A render function adds its layers into the clip's samples and ends
 * with Normalize, so the amplitudes inside a recipe matter as a balance between layers. Filters
 * that rewrite the clip affect what was added before them, which makes the order of steps part of
 * the sound. The kSounds table ties a name and a length to each render function, and
 * RegisterGameAudio hands that table to the sound bank before adding the cues that refer to sounds
 * by name. Noise seeds are fixed numbers or derived from pitch.
 */
#include "content/audio/GameSounds.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/Synth.h"

namespace content::audio {

namespace {

using engine::AudioClip;
using engine::synth::AddTone;
using engine::synth::Noise;
using engine::synth::NoteHz;
using engine::synth::Svf;
using engine::synth::Tone;
using engine::synth::Wave;

constexpr float kPi = 3.14159265f;

float Sr(const AudioClip& c) {
    return static_cast<float>(c.sampleRate);
}
float At(const AudioClip& c, std::size_t i) {
    return static_cast<float>(i) / Sr(c);
}

// Band-passed noise whose centre moves from `fromHz` to `toHz`, shaped by
// `shape(u)` over the clip (u 0..1).
template <class Shape>
void NoiseSweep(AudioClip& c, float fromHz, float toHz, float resonance, float amp, Shape shape,
                std::uint32_t seed) {
    Noise noise(seed);
    Svf f;
    const std::size_t n = c.samples.size();
    for (std::size_t i = 0; i < n; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(n);
        // The centre glides exponentially, so equal spans of u cover equal pitch ratios: from 500
        // to 2600 Hz it passes about 1140 Hz halfway, not 1550. Both ends must be above zero. The
        // filter is retuned for each sample but keeps its state, so the sweep has no steps.
        f.Set(Sr(c), fromHz * std::pow(toHz / fromHz, u), resonance);
        f.Process(noise.Next());
        c.samples[i] += amp * shape(u) * f.band;
    }
}

// Rewrites the whole clip in place, so layers that must stay bright have to be added after this
// call.
void LowPass(AudioClip& c, float hz, float resonance = 0.1f) {
    Svf f;
    f.Set(Sr(c), hz, resonance);
    for (float& s : c.samples) {
        f.Process(s);
        s = f.low;
    }
}

// A short noise hit through a low pass: paper, wood, a thud's grit.
void NoiseHit(AudioClip& c, float start, float lowPassHz, float amp, float decay,
              std::uint32_t seed) {
    Noise noise(seed);
    Svf f;
    f.Set(Sr(c), lowPassHz, 0.2f);
    // A negative start is clamped before the cast, because converting a negative float to an
    // unsigned type is undefined.
    const auto first = static_cast<std::size_t>(std::max(0.0f, start * Sr(c)));
    for (std::size_t i = first; i < c.samples.size(); ++i) {
        const float t = At(c, i) - start;
        const float e = std::exp(-t / decay);
        // The tail is dropped once it falls below 1e-4, about 9.2 decays after the start: a decay
        // of 0.004 s ends after some 0.037 s, however long the clip is.
        if (e < 1e-4f) break;
        f.Process(noise.Next());
        c.samples[i] += amp * e * f.low;
    }
}

// A bell: a fundamental with the inharmonic partials that make it ring.
void Bell(AudioClip& c, float start, float hz, float amp, float decay) {
    // The partials last until the clip ends, so `start` has to lie inside it: a bell at 0.07 s in
    // a 0.6 s clip gets 0.53 s. The upper partials are given shorter decays, which leaves the
    // fundamental alone in the tail.
    const float length = c.seconds - start;
    AddTone(c, Tone{start, length, hz, 0.0f, amp, Wave::Sine, 0.002f, decay});
    AddTone(c, Tone{start, length, hz * 2.0f, 0.0f, amp * 0.35f, Wave::Sine, 0.002f, decay * 0.6f});
    AddTone(c,
            Tone{start, length, hz * 2.76f, 0.0f, amp * 0.18f, Wave::Sine, 0.001f, decay * 0.35f});
}

// A coin: two bright metallic partials, quickly gone.
void Coin(AudioClip& c, float start, float hz, float amp) {
    // A coin takes 0.3 s or whatever the clip has left, so one struck at 0.06 s in a 0.3 s clip
    // gets 0.24 s. A start at or past the end adds nothing.
    const float length = std::min(0.3f, c.seconds - start);
    if (length <= 0.0f) return;
    AddTone(c, Tone{start, length, hz, 0.0f, amp, Wave::Sine, 0.001f, 0.07f});
    AddTone(c, Tone{start, length, hz * 1.49f, 0.0f, amp * 0.6f, Wave::Sine, 0.001f, 0.05f});
    AddTone(c, Tone{start, length, hz * 2.13f, 0.0f, amp * 0.3f, Wave::Sine, 0.001f, 0.03f});
    // The pitch doubles as the noise seed, so coins of different pitch do not share the same grit.
    NoiseHit(c, start, 6000.0f, amp * 0.3f, 0.004f, static_cast<std::uint32_t>(hz));
}

// A brass-like note: saw and square through a low pass that opens with the attack.
void Brass(AudioClip& c, float start, float length, float note, float amp) {
    // The note is rendered into a scratch clip so that its filter sweep leaves the notes already
    // in `c` alone. Both clips share a sample rate, which lets the samples be mixed back one for
    // one.
    AudioClip part;
    part.sampleRate = c.sampleRate;
    part.seconds = length;
    part.samples.assign(static_cast<std::size_t>(length * Sr(c)), 0.0f);
    const float hz = NoteHz(note);
    AddTone(part, Tone{0.0f, length, hz, 0.0f, amp, Wave::Saw, 0.02f, length * 0.8f, 5.0f, 0.08f});
    // Detuned by 0.3 percent against the saw, so the two drift in and out of phase; at 440 Hz that
    // is a beat of about 1.3 a second.
    AddTone(part,
            Tone{0.0f, length, hz * 1.003f, 0.0f, amp * 0.5f, Wave::Square, 0.02f, length * 0.8f});
    Svf f;
    for (std::size_t i = 0; i < part.samples.size(); ++i) {
        const float t = At(part, i);
        // The cutoff starts at 4000 Hz and sinks towards 700 Hz: after 0.15 s it is near 1900 Hz.
        // The note is therefore brightest at its onset.
        f.Set(Sr(part), 700.0f + 3300.0f * std::exp(-t / 0.15f), 0.25f);
        f.Process(part.samples[i]);
        const auto at = static_cast<std::size_t>(start * Sr(c)) + i;
        // Samples past the end of the clip are dropped, not wrapped, so a note that is too long is
        // cut off.
        if (at < c.samples.size()) c.samples[at] += f.low;
    }
}

void Swoosh(AudioClip& c) {
    // The shape is a hump, silent at both ends and loudest in the middle. Because u stays below 1
    // the sine does not go negative, which std::pow with a fractional exponent could not take.
    NoiseSweep(
        c, 500.0f, 2600.0f, 0.55f, 1.0f, [](float u) { return std::pow(std::sin(kPi * u), 1.6f); },
        101);
    engine::synth::Normalize(c, 0.8f);
}

void Tap(AudioClip& c) {
    NoiseHit(c, 0.0f, 2200.0f, 0.7f, 0.012f, 202);
    AddTone(c, Tone{0.0f, 0.06f, 260.0f, 150.0f, 0.5f, Wave::Sine, 0.001f, 0.018f});
    engine::synth::Normalize(c, 0.7f);
}

void ChimeGood(AudioClip& c) {
    Bell(c, 0.0f, NoteHz(84), 0.5f, 0.22f);   // C6
    Bell(c, 0.07f, NoteHz(91), 0.45f, 0.3f);  // G6
    engine::synth::Normalize(c, 0.85f);
}

void DullBad(AudioClip& c) {
    AddTone(c, Tone{0.0f, 0.38f, 200.0f, 120.0f, 0.7f, Wave::Triangle, 0.004f, 0.12f});
    AddTone(c, Tone{0.0f, 0.38f, 100.0f, 62.0f, 0.5f, Wave::Square, 0.004f, 0.09f});
    NoiseHit(c, 0.0f, 500.0f, 0.6f, 0.03f, 303);
    // Filtering after the three layers dulls them together, taking the upper harmonics off the
    // square wave as well as the noise.
    LowPass(c, 900.0f);
    engine::synth::Normalize(c, 0.85f);
}

void ChimeMultiply(AudioClip& c) {
    const float notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    // The bells start 60 ms apart, the last at 0.18 s, and ring on over one another to the end of
    // the 0.7 s clip.
    for (int i = 0; i < 4; ++i)
        Bell(c, 0.06f * static_cast<float>(i), NoteHz(notes[i]), 0.4f, 0.25f);
    engine::synth::Normalize(c, 0.85f);
}

void LotteryRoll(AudioClip& c) {
    float t = 0.0f;
    for (int i = 0; i < 9; ++i) {
        AddTone(c, Tone{t, 0.03f, 1400.0f + 90.0f * static_cast<float>(i), 0.0f, 0.35f,
                        Wave::Square, 0.001f, 0.008f});
        // The gaps shrink from 75 ms to 35 ms, so the ticks speed up as their pitch climbs. The
        // nine gaps add up to 0.495 s, which puts the two closing bells at 0.515 s, about the
        // middle of the 1 s clip.
        t += 0.075f - 0.005f * static_cast<float>(i);
    }
    Bell(c, t + 0.02f, NoteHz(88), 0.5f, 0.25f);
    Bell(c, t + 0.02f, NoteHz(93), 0.3f, 0.25f);
    LowPass(c, 6000.0f);
    engine::synth::Normalize(c, 0.8f);
}

void GoldShimmer(AudioClip& c) {
    const float notes[] = {96, 100, 103, 108, 103, 100};
    for (int i = 0; i < 6; ++i) {
        // Notes start 50 ms apart but last 0.45 s, so they blur into one shimmer. The last begins
        // at 0.25 s and ends at 0.7 s, inside the 0.75 s clip.
        AddTone(c, Tone{0.05f * static_cast<float>(i), 0.45f, NoteHz(notes[i]), 0.0f, 0.25f,
                        Wave::Sine, 0.01f, 0.15f, 7.0f, 0.15f});
    }
    engine::synth::Normalize(c, 0.7f);
}

void ShieldUp(AudioClip& c) {
    AddTone(c, Tone{0.0f, 0.45f, 220.0f, 880.0f, 0.4f, Wave::Saw, 0.05f, 0.3f});
    AddTone(c, Tone{0.0f, 0.45f, 440.0f, 1760.0f, 0.3f, Wave::Sine, 0.05f, 0.3f});
    Svf f;
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
        const float u = At(c, i) / c.seconds;
        // The cutoff rises in a straight line from 400 Hz to 4400 Hz over the clip, so the sound
        // opens up as it goes.
        f.Set(Sr(c), 400.0f + 4000.0f * u, 0.5f);
        f.Process(c.samples[i]);
        c.samples[i] = f.low;
    }
    engine::synth::Normalize(c, 0.75f);
}

void ShieldSmash(AudioClip& c) {
    NoiseHit(c, 0.0f, 7000.0f, 0.6f, 0.05f, 404);
    // The frequencies are not whole multiples of the lowest (1410 / 523 is about 2.7), so the ear
    // hears a clang, not a single note.
    for (float hz : {523.0f, 1410.0f, 2210.0f, 3170.0f}) {
        AddTone(c, Tone{0.0f, 0.4f, hz, 0.0f, 0.2f, Wave::Sine, 0.001f, 0.12f});
    }
    engine::synth::Normalize(c, 0.8f);
}

void SawCrunch(AudioClip& c) {
    Noise noise(505);
    Svf f;
    f.Set(Sr(c), 1500.0f, 0.4f);
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
        const float t = At(c, i);
        // The gain swings between 0.1 and 1.0, 55 times a second. It is applied ahead of the
        // filter, which then smooths the pulses.
        const float grind = 0.55f + 0.45f * std::sin(engine::synth::kTau * 55.0f * t);
        f.Process(noise.Next() * grind);
        const float env = engine::synth::Envelope(t, 0.005f, 0.09f);
        // Coarse steps: the grit of teeth through paper.
        const float stepped = std::round(f.band * 10.0f) / 10.0f;
        // Mixes the smooth signal with a copy rounded to tenths: a band value of 0.27 rounds to
        // 0.3 and gives 0.6 * 0.27 + 0.4 * 0.3 = 0.282 before the envelope.
        c.samples[i] += env * (0.6f * f.band + 0.4f * stepped);
    }
    AddTone(c, Tone{0.0f, 0.28f, 110.0f, 80.0f, 0.25f, Wave::Saw, 0.004f, 0.08f});
    // Comes after the stepped noise and the saw tone, to soften the hard edges of both.
    LowPass(c, 5000.0f);
    engine::synth::Normalize(c, 0.8f);
}

void Knock(AudioClip& c) {
    AddTone(c, Tone{0.0f, 0.2f, 130.0f, 60.0f, 0.8f, Wave::Sine, 0.001f, 0.06f});
    NoiseHit(c, 0.0f, 700.0f, 0.7f, 0.025f, 606);
    engine::synth::Normalize(c, 0.85f);
}

void FanBlow(AudioClip& c) {
    // The shape rises over the first fifth of the clip, peaks near 0.44 at u = 0.2 and then dies
    // away; the factor (1 - u) brings it down to silence at the end.
    NoiseSweep(
        c, 350.0f, 1400.0f, 0.3f, 1.0f,
        [](float u) { return std::min(1.0f, u * 5.0f) * std::exp(-3.0f * u) * (1.0f - u); }, 707);
    engine::synth::Normalize(c, 0.7f);
}

void VacuumSuck(AudioClip& c) {
    // Swells for 85 percent of the clip, then drops quickly. Both branches give 1 at u = 0.85, so
    // the turn has no jump in level.
    NoiseSweep(
        c, 250.0f, 3200.0f, 0.75f, 1.0f,
        [](float u) { return u < 0.85f ? u / 0.85f : (1.0f - u) / 0.15f; }, 808);
    engine::synth::Normalize(c, 0.7f);
}

void Stumble(AudioClip& c) {
    AddTone(c, Tone{0.0f, 0.3f, 95.0f, 48.0f, 0.9f, Wave::Sine, 0.002f, 0.08f});
    NoiseHit(c, 0.0f, 350.0f, 0.8f, 0.05f, 909);
    // A second, softer thump 90 ms after the first, finished at 0.29 s of the 0.32 s clip.
    AddTone(c, Tone{0.09f, 0.2f, 80.0f, 45.0f, 0.4f, Wave::Sine, 0.002f, 0.05f});
    engine::synth::Normalize(c, 0.85f);
}

void Coins(AudioClip& c) {
    const float times[] = {0.0f, 0.045f, 0.08f, 0.13f, 0.17f, 0.23f, 0.3f};
    const float pitch[] = {2400, 2900, 2650, 3100, 2500, 3300, 2800};
    // Times and pitches are parallel arrays, and the count of 7 must match both. Their uneven gaps
    // and unordered pitches keep the coins from sounding like a scale.
    for (int i = 0; i < 7; ++i) Coin(c, times[i], pitch[i], 0.35f);
    engine::synth::Normalize(c, 0.8f);
}

void OneCoin(AudioClip& c) {
    Coin(c, 0.0f, NoteHz(100), 0.4f);   // E7
    Coin(c, 0.06f, NoteHz(107), 0.3f);  // B7
    engine::synth::Normalize(c, 0.7f);
}

void KeyJingle(AudioClip& c) {
    const float notes[] = {91, 95, 98, 103};
    for (int i = 0; i < 4; ++i) Coin(c, 0.055f * static_cast<float>(i), NoteHz(notes[i]), 0.3f);
    // The bell falls on the next step of the same 55 ms grid (4 * 0.055 = 0.22) and repeats the
    // last coin's note, so it rings that note out.
    Bell(c, 0.22f, NoteHz(103), 0.25f, 0.15f);
    engine::synth::Normalize(c, 0.75f);
}

void Boing(AudioClip& c) {
    AddTone(c, Tone{0.0f, 0.35f, 170.0f, 560.0f, 0.6f, Wave::Sine, 0.003f, 0.15f, 14.0f, 0.6f});
    // Both frequencies are twice those of the first tone, which keeps this layer an octave above
    // it.
    AddTone(c, Tone{0.0f, 0.35f, 340.0f, 1120.0f, 0.15f, Wave::Triangle, 0.003f, 0.1f});
    engine::synth::Normalize(c, 0.75f);
}

void Fanfare(AudioClip& c) {
    const float lead[] = {67, 72, 76, 79};  // G4 C5 E5 G5
    for (int i = 0; i < 4; ++i) Brass(c, 0.12f * static_cast<float>(i), 0.2f, lead[i], 0.3f);
    // The held chord enters at 0.5 s, while the last lead note, begun at 0.36 s, still has 60 ms
    // to run, so there is no gap between them. It ends at 1.75 s, just inside the 1.8 s clip.
    for (float note : {72.0f, 76.0f, 79.0f, 84.0f}) Brass(c, 0.5f, 1.25f, note, 0.22f);
    Bell(c, 0.5f, NoteHz(96), 0.12f, 0.4f);
    NoiseHit(c, 0.5f, 8000.0f, 0.15f, 0.25f, 111);  // a cymbal's breath
    engine::synth::Normalize(c, 0.85f);
}

void Claim(AudioClip& c) {
    for (int i = 0; i < 10; ++i) {
        const float t = 0.05f * static_cast<float>(i);
        Coin(c, t, 2200.0f + 140.0f * static_cast<float>(i), 0.3f);
    }
    // The ten coins occupy the steps from 0 to 0.45 s; the bell takes the step after them and
    // closes the run.
    Bell(c, 0.5f, NoteHz(96), 0.3f, 0.25f);
    engine::synth::Normalize(c, 0.8f);
}

void Continue(AudioClip& c) {
    Bell(c, 0.0f, NoteHz(79), 0.4f, 0.12f);   // G5
    Bell(c, 0.08f, NoteHz(84), 0.4f, 0.16f);  // C6
    engine::synth::Normalize(c, 0.75f);
}

void Purchase(AudioClip& c) {
    NoiseHit(c, 0.0f, 1500.0f, 0.6f, 0.02f, 222);
    AddTone(c, Tone{0.0f, 0.08f, 300.0f, 200.0f, 0.4f, Wave::Sine, 0.001f, 0.02f});
    // The layers follow one another: the thud at once, the coin at 70 ms, then two bells struck
    // together at 120 ms.
    Coin(c, 0.07f, 2800.0f, 0.35f);
    Bell(c, 0.12f, NoteHz(88), 0.3f, 0.2f);
    Bell(c, 0.12f, NoteHz(96), 0.25f, 0.2f);
    engine::synth::Normalize(c, 0.8f);
}

void PlaceItem(AudioClip& c) {
    AddTone(c, Tone{0.0f, 0.12f, 380.0f, 900.0f, 0.5f, Wave::Sine, 0.002f, 0.04f});
    NoiseHit(c, 0.0f, 900.0f, 0.4f, 0.02f, 333);
    Bell(c, 0.06f, NoteHz(86), 0.2f, 0.1f);
    engine::synth::Normalize(c, 0.7f);
}

void MoneyTick(AudioClip& c) {
    AddTone(c, Tone{0.0f, 0.08f, 3000.0f, 0.0f, 0.4f, Wave::Sine, 0.001f, 0.018f});
    NoiseHit(c, 0.0f, 4000.0f, 0.3f, 0.006f, 444);
    engine::synth::Normalize(c, 0.6f);
}

void HouseSold(AudioClip& c) {
    const float lead[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) Brass(c, 0.1f * static_cast<float>(i), 0.16f, lead[i], 0.3f);
    // The chord arrives on the fourth 0.1 s step, after the three lead notes. The coins start 50
    // ms later and are spread over its length.
    for (float note : {77.0f, 81.0f, 84.0f}) Brass(c, 0.3f, 0.9f, note, 0.22f);
    for (int i = 0; i < 6; ++i)
        Coin(c, 0.35f + 0.06f * static_cast<float>(i), 2500.0f + 180.0f * static_cast<float>(i),
             0.2f);
    engine::synth::Normalize(c, 0.85f);
}

void Click(AudioClip& c) {
    AddTone(c, Tone{0.0f, 0.04f, 1800.0f, 1200.0f, 0.6f, Wave::Sine, 0.0005f, 0.008f});
    NoiseHit(c, 0.0f, 5000.0f, 0.3f, 0.002f, 555);
    engine::synth::Normalize(c, 0.6f);
}

// Eight bars of C Am F G C Am Dm G at 116 beats a minute: a soft pad, a bass on
// one and three, a plucked arpeggio in eighths and a light shaker. Every tail
// wraps to the start, so the loop has no seam.
constexpr float kBeat = 60.0f / 116.0f;
// Eight bars of four beats, about 16.55 s. The clip has to be a whole number of bars, or the
// wrapped tails would land off the beat.
constexpr float kMusicSeconds = 32.0f * kBeat;

void Music(AudioClip& c) {
    const int chords[8][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62},
                              {60, 64, 67}, {57, 60, 64}, {50, 53, 57}, {55, 59, 62}};
    // One root for each bar, in step with `chords`: two octaves below the first note of that bar's
    // chord, as 36 is below 60.
    const int roots[8] = {36, 33, 29, 31, 36, 33, 26, 31};
    const int arp[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    Noise shaker(777);
    for (int bar = 0; bar < 8; ++bar) {
        const float t0 = static_cast<float>(bar) * 4.0f * kBeat;
        for (int n = 0; n < 3; ++n) {
            // The pad outlasts its bar by 0.4 s so that neighbouring chords overlap. In the last
            // bar this runs past the end of the clip, and the final `true` is what carries it
            // round to the start.
            AddTone(c,
                    Tone{t0, 4.0f * kBeat + 0.4f, NoteHz(static_cast<float>(chords[bar][n])), 0.0f,
                         0.07f, Wave::Triangle, 0.25f, 3.0f, 4.5f, 0.05f},
                    true);
        }
        for (int beat : {0, 2}) {
            AddTone(c,
                    Tone{t0 + static_cast<float>(beat) * kBeat, 1.5f * kBeat,
                         NoteHz(static_cast<float>(roots[bar])), 0.0f, 0.22f, Wave::Sine, 0.005f,
                         0.45f},
                    true);
            AddTone(c,
                    Tone{t0 + static_cast<float>(beat) * kBeat, 1.5f * kBeat,
                         NoteHz(static_cast<float>(roots[bar] + 12)), 0.0f, 0.06f, Wave::Triangle,
                         0.005f, 0.2f},
                    true);
        }
        for (int e = 0; e < 8; ++e) {
            // The arpeggio plays an octave above the pad, and its seventh eighth leaps one octave
            // more: in the first bar it opens on 60 + 12 = 72 and reaches 67 + 24 = 91.
            const int note = chords[bar][arp[e]] + 12 + (e == 6 ? 12 : 0);
            AddTone(
                c,
                Tone{t0 + static_cast<float>(e) * 0.5f * kBeat, 0.45f,
                     NoteHz(static_cast<float>(note)), 0.0f, 0.08f, Wave::Square, 0.003f, 0.09f},
                true);
        }
    }
    LowPass(c, 3200.0f);
    // The shaker after the low pass: its brightness is the point.
    for (int beat = 0; beat < 64; ++beat) {
        // Here `beat` counts eighths, 64 in the loop. The half-step offset puts the hits between
        // the arpeggio notes: the first comes a quarter of a beat in, at about 0.13 s.
        const float start = (static_cast<float>(beat) + 0.5f) * 0.5f * kBeat;
        const auto first = static_cast<std::size_t>(start * Sr(c));
        const float amp = beat % 2 == 0 ? 0.03f : 0.018f;
        float previous = 0.0f;
        for (std::size_t i = 0; i < static_cast<std::size_t>(0.05f * Sr(c)); ++i) {
            // The modulo keeps a hit's tail inside the buffer by wrapping it to the start, as the
            // tones do.
            const std::size_t at = (first + i) % c.samples.size();
            const float t = static_cast<float>(i) / Sr(c);
            // Differenced noise: a high pass that keeps only the hiss.
            const float x = shaker.Next();
            c.samples[at] += amp * std::exp(-t / 0.012f) * (x - previous);
            previous = x;
        }
    }
    engine::synth::Normalize(c, 0.5f);
}

// One row of the sound bank: the name cues refer to, the clip length in seconds and the function
// that fills it.
struct SoundDef {
    const char* name;
    float seconds;
    engine::SoundBank::RenderFn render;
};

// The length must leave room for the latest layer of its render function, since Brass, Coin and
// NoiseHit cut off what does not fit. The music's length has to stay kMusicSeconds, from which its
// bars are laid out.
constexpr SoundDef kSounds[] = {
    {"swoosh", 0.16f, Swoosh},
    {"tap", 0.07f, Tap},
    {"chime_good", 0.6f, ChimeGood},
    {"dull_bad", 0.4f, DullBad},
    {"chime_multiply", 0.7f, ChimeMultiply},
    {"lottery_roll", 1.0f, LotteryRoll},
    {"gold_shimmer", 0.75f, GoldShimmer},
    {"shield_up", 0.45f, ShieldUp},
    {"shield_smash", 0.4f, ShieldSmash},
    {"saw_crunch", 0.3f, SawCrunch},
    {"knock", 0.2f, Knock},
    {"fan_blow", 0.5f, FanBlow},
    {"vacuum_suck", 0.45f, VacuumSuck},
    {"stumble", 0.32f, Stumble},
    {"coins", 0.6f, Coins},
    {"coin", 0.3f, OneCoin},
    {"key_jingle", 0.55f, KeyJingle},
    {"boing", 0.35f, Boing},
    {"fanfare", 1.8f, Fanfare},
    {"claim", 0.85f, Claim},
    {"continue", 0.35f, Continue},
    {"purchase", 0.5f, Purchase},
    {"place_item", 0.25f, PlaceItem},
    {"money_tick", 0.08f, MoneyTick},
    {"house_sold", 1.3f, HouseSold},
    {"click", 0.05f, Click},
    {"music_loop", kMusicSeconds, Music},
};

}  // namespace

void RegisterGameAudio() {
    engine::AudioSystem& audio = engine::AudioSystem::Current();
    for (const SoundDef& s : kSounds) audio.sounds().Add(s.name, s.seconds, s.render);

    using engine::AudioBus;
    // Rows that leave out the last two fields are one-shot effects; the music row sets both.
    struct CueRow {
        const char* name;
        const char* sound;
        float volume, volumeJitter, pitchJitter, minInterval;
        AudioBus bus = AudioBus::Effects;
        bool loop = false;
    };
    // The launch cue plays at most 12 times a second, landings at most 16:
    // a held swipe flies 50 bills a second.
    const CueRow rows[] = {
        {"bill_launch", "swoosh", 0.35f, 0.3f, 2.0f, 1.0f / 12.0f},
        {"bill_land", "tap", 0.3f, 0.3f, 2.0f, 1.0f / 16.0f},
        {"gate_good", "chime_good", 0.8f, 0.0f, 0.3f, 0.05f},
        {"gate_bad", "dull_bad", 0.8f, 0.0f, 0.3f, 0.05f},
        {"gate_multiply", "chime_multiply", 0.8f, 0.0f, 0.0f, 0.05f},
        {"gate_lottery", "lottery_roll", 0.8f, 0.0f, 0.0f, 0.05f},
        {"gate_gold", "gold_shimmer", 0.7f, 0.0f, 0.0f, 0.05f},
        {"shield_on", "shield_up", 0.7f, 0.0f, 0.0f, 0.2f},
        {"shield_smash", "shield_smash", 0.7f, 0.1f, 1.0f, 0.1f},
        {"hazard_saw", "saw_crunch", 0.55f, 0.2f, 1.5f, 0.12f},
        {"hazard_obstacle", "knock", 0.6f, 0.2f, 1.5f, 0.12f},
        {"hazard_fan", "fan_blow", 0.5f, 0.2f, 1.0f, 0.25f},
        {"hazard_vacuum", "vacuum_suck", 0.5f, 0.2f, 1.0f, 0.25f},
        {"hazard_stumble", "stumble", 0.7f, 0.0f, 1.0f, 0.2f},
        {"bank", "coins", 0.8f, 0.0f, 0.5f, 0.1f},
        {"wallet_coin", "coin", 0.5f, 0.2f, 1.0f, 0.08f},
        {"purchase", "purchase", 0.8f, 0.0f, 0.0f, 0.1f},
        {"key", "key_jingle", 0.7f, 0.0f, 0.0f, 0.1f},
        {"jump", "boing", 0.6f, 0.1f, 1.0f, 0.2f},
        {"finish", "fanfare", 0.85f, 0.0f, 0.0f, 1.0f},
        {"level_claim", "claim", 0.8f, 0.0f, 0.0f, 0.2f},
        {"level_continue", "continue", 0.7f, 0.0f, 0.0f, 0.2f},
        {"room_item", "place_item", 0.7f, 0.0f, 1.0f, 0.1f},
        {"money_flow", "money_tick", 0.35f, 0.3f, 3.0f, 1.0f / 14.0f},
        {"house_sale", "house_sold", 0.85f, 0.0f, 0.0f, 0.5f},
        {"ui_click", "click", 0.5f, 0.0f, 1.0f, 0.03f},
        {"music", "music_loop", 0.45f, 0.0f, 0.0f, 0.0f, AudioBus::Music, true},
    };
    // A cue finds its sound by string, so `sound` has to match a name in kSounds exactly; the
    // compiler does not check it. The intervals are in seconds: at 50 bills a second and 1/12 s
    // between launch cues, roughly one launch in four is heard.
    for (const CueRow& r : rows) {
        engine::AudioCue cue;
        cue.name = r.name;
        cue.sound = r.sound;
        cue.volume = r.volume;
        cue.volumeJitter = r.volumeJitter;
        cue.pitchJitter = r.pitchJitter;
        cue.minInterval = r.minInterval;
        cue.bus = r.bus;
        cue.loop = r.loop;
        audio.AddCue(std::move(cue));
    }
    // The name must be that of a cue in the table above.
    audio.SetClickCue(engine::AudioCueId("ui_click"));
}

}  // namespace content::audio
