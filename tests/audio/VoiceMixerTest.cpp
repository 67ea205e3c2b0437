/*
 * Feeds synthetic clips to the mixer and checks the samples it returns, without any device or
 * engine. Clips of one constant value make gains readable straight from the output, and a ramp
 * makes the playback position readable. Time passes only through calls to `Mix`, so a test starts
 * voices, mixes a number of frames, changes something and mixes again. The cases cover voice
 * stealing, limiting, pitch, and the short glides that keep changes free of clicks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/VoiceMixer.h"

namespace {

using engine::AudioBus;
using engine::AudioClip;
using engine::VoiceMixer;
using engine::VoiceStart;

// A low rate keeps the arithmetic short: 0.1 s is 800 samples.
constexpr int kRate = 8000;

AudioClip Constant(float value, float seconds) {
    AudioClip clip;
    clip.name = "constant";
    clip.sampleRate = kRate;
    clip.seconds = seconds;
    clip.samples.assign(static_cast<std::size_t>(seconds * kRate), value);
    return clip;
}

// The voice refers to the clip by pointer, so the clip must outlive its playback; the tests
// declare their clips ahead of the mixer. Only voices on the music bus loop unless the caller
// changes the flag.
VoiceStart StartOf(engine::VoiceId id, const AudioClip& clip, AudioBus bus = AudioBus::Effects,
                   float gain = 1.0f) {
    VoiceStart s;
    s.voice = id;
    s.clip = &clip;
    s.gain = gain;
    s.bus = bus;
    s.loop = bus == AudioBus::Music;
    return s;
}

// Returns one float per frame and moves every playing voice on by that many frames.
std::vector<float> Mix(VoiceMixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames));
    mixer.Mix(out.data(), frames);
    return out;
}

float Peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

TEST(VoiceMixerTest, AFullMixerStealsTheOldestEffectAndNeverTheMusic) {
    const AudioClip clip = Constant(0.01f, 1.0f);
    VoiceMixer mixer(kRate);
    mixer.Start(StartOf(1, clip, AudioBus::Music));
    // The music has id 1, so ids 2 to `kMaxVoices` fill the remaining places exactly, and the next
    // start has to push a voice out.
    for (engine::VoiceId id = 2; id <= VoiceMixer::kMaxVoices; ++id) mixer.Start(StartOf(id, clip));
    EXPECT_EQ(mixer.activeVoices(), VoiceMixer::kMaxVoices);
    EXPECT_EQ(mixer.stolen(), 0);

    mixer.Start(StartOf(100, clip));
    EXPECT_EQ(mixer.stolen(), 1);
    EXPECT_TRUE(mixer.IsPlaying(1)) << "the music is never stolen";
    EXPECT_FALSE(mixer.IsPlaying(2)) << "the oldest effect gave way";
    EXPECT_TRUE(mixer.IsPlaying(3));
    EXPECT_TRUE(mixer.IsPlaying(100));
    mixer.Start(StartOf(101, clip));
    EXPECT_FALSE(mixer.IsPlaying(3)) << "then the next oldest";
    EXPECT_TRUE(mixer.IsPlaying(100));
}

TEST(VoiceMixerTest, EveryVoiceAtFullScaleStillStaysInsideTheRange) {
    const AudioClip loud = Constant(1.0f, 0.5f);
    VoiceMixer mixer(kRate);
    for (engine::VoiceId id = 1; id <= VoiceMixer::kMaxVoices; ++id) mixer.Start(StartOf(id, loud));
    // The raw sum would be `kMaxVoices` times full scale, so the output depends entirely on the
    // limiter.
    const std::vector<float> out = Mix(mixer, 1000);
    EXPECT_LT(Peak(out), 1.0f);
    EXPECT_GT(Peak(out), 0.95f) << "the limiter keeps it loud, only not clipped";
}

TEST(VoiceMixerTest, TheLimiterIsLinearUpToItsKneeAndNeverFallsOrReachesFullScaleAbove) {
    EXPECT_FLOAT_EQ(VoiceMixer::Limit(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(VoiceMixer::Limit(-0.8f), -0.8f);
    // The knee lies at 0.8: up to there the limiter returns its input. Starting `last` at that
    // value also rules out a drop just above the knee.
    float last = 0.8f;
    for (float x = 0.85f; x < 20.0f; x *= 1.3f) {
        const float y = VoiceMixer::Limit(x);
        EXPECT_GE(y, last);
        EXPECT_LT(y, 1.0f);
        EXPECT_FLOAT_EQ(VoiceMixer::Limit(-x), -y);
        last = y;
    }
}

TEST(VoiceMixerTest, PitchChangesHowLongAClipLastsAndAClipEndsItsVoice) {
    struct Case {
        float pitch;
        int expectedFrames;
    };
    const AudioClip clip = Constant(0.25f, 0.1f);  // 800 samples
    // Pitch is the reading speed, so the length is 800 / pitch. The 2000 frames mixed below
    // outlast even the slowest case with its 1600, which is why each voice must have ended.
    for (const Case c : {Case{1.0f, 800}, Case{2.0f, 400}, Case{0.5f, 1600}}) {
        VoiceMixer mixer(kRate);
        VoiceStart s = StartOf(1, clip);
        s.pitch = c.pitch;
        mixer.Start(s);
        const std::vector<float> out = Mix(mixer, 2000);
        const auto sounding =
            std::count_if(out.begin(), out.end(), [](float v) { return v > 0.2f; });
        // Two frames of slack allow for the edge of the clip, where a sample may fall below the
        // 0.2 threshold.
        EXPECT_NEAR(static_cast<double>(sounding), c.expectedFrames, 2.0) << "pitch " << c.pitch;
        EXPECT_FALSE(mixer.IsPlaying(1)) << "pitch " << c.pitch;
    }
}

TEST(VoiceMixerTest, StopGlidesToSilenceWithoutAClickAndFreesTheVoice) {
    const AudioClip clip = Constant(0.5f, 1.0f);
    VoiceMixer mixer(kRate);
    mixer.Start(StartOf(1, clip));
    Mix(mixer, 100);
    mixer.Stop(1);
    const std::vector<float> out = Mix(mixer, 400);
    EXPECT_GT(out[0], 0.4f) << "no jump to zero";
    // The level may never rise again after the stop, and 400 frames, 0.05 s, must be enough for it
    // to die away and the voice to be freed.
    for (std::size_t i = 1; i < out.size(); ++i) EXPECT_LE(out[i], out[i - 1] + 1e-6f);
    EXPECT_LT(out.back(), 1e-3f);
    EXPECT_FALSE(mixer.IsPlaying(1));
}

TEST(VoiceMixerTest, APausedMusicBusHoldsItsPlaceAndEffectsPlayOn) {
    AudioClip ramp;
    ramp.sampleRate = kRate;
    ramp.seconds = 1.0f;
    // Sample i has the value i / 8000 * 0.5, so an output level tells how far the music has
    // played. Together with the effect's 0.1 it stays below the limiter's knee and is not bent.
    for (int i = 0; i < kRate; ++i) ramp.samples.push_back(static_cast<float>(i) / kRate * 0.5f);
    const AudioClip effect = Constant(0.1f, 1.0f);
    VoiceMixer mixer(kRate);
    VoiceStart music = StartOf(1, ramp, AudioBus::Music);
    music.loop = false;
    mixer.Start(music);
    Mix(mixer, 1000);
    mixer.SetBus(AudioBus::Music, 1.0f, true);
    Mix(mixer, 512);  // the bus fades out over its first block
    mixer.Start(StartOf(2, effect));
    const std::vector<float> paused = Mix(mixer, 1000);
    EXPECT_NEAR(paused[500], 0.1f, 1e-3f) << "only the effect sounds";
    mixer.SetBus(AudioBus::Music, 1.0f, false);
    mixer.Stop(2);
    const std::vector<float> resumed = Mix(mixer, 1000);
    // The ramp picks up near where it stood when the bus went quiet (about 1256 samples in).
    EXPECT_NEAR(resumed[999], (1256.0f + 999.0f) / kRate * 0.5f, 0.01f);
}

TEST(VoiceMixerTest, GainChangesGlideAndTheMasterScalesEverything) {
    const AudioClip clip = Constant(0.5f, 1.0f);
    VoiceMixer mixer(kRate);
    mixer.Start(StartOf(1, clip));
    // Set before anything was mixed, yet the first sample is still close to the old level of 0.5.
    // The gain then glides down to 0.5 * 0.5 = 0.25.
    mixer.SetGain(1, 0.5f);
    const std::vector<float> glide = Mix(mixer, 400);
    EXPECT_GT(glide[0], 0.45f);
    EXPECT_NEAR(glide[399], 0.25f, 1e-3f);
    mixer.SetMaster(0.0f);
    const std::vector<float> muted = Mix(mixer, 600);
    EXPECT_LT(std::fabs(muted[599]), 1e-6f);
    EXPECT_TRUE(mixer.IsPlaying(1)) << "a muted voice plays on silently";
}

}  // namespace
