/*
 * Examines the registered sounds as plain sample data and the cue table as a lookup, without
 * playing a level. The fixture registers the game's audio once per test, and the tests then read
 * clips from the sound bank and cues from the current audio system. Two helpers turn a clip into a
 * single number, its loudest sample or its rate of sign changes, which the tests compare with
 * limits or with another clip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/audio/GameSounds.h"
#include "platform/audio/AudioSystem.h"
#include "support/World.h"

namespace {

using engine::AudioClip;
using engine::AudioSystem;

// Loudest absolute sample in the range from..to, with to excluded and cut to the clip's length. An
// empty range gives 0. A NaN never wins the comparison in std::max and would go unnoticed, hence
// the separate finiteness check in the test of all sounds.
float Peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float p = 0.0f;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

// Sign changes a second: a rough measure of how bright a sound is.
double Crossings(const AudioClip& clip) {
    // A zero sample counts as positive. A pure 440 Hz tone changes sign twice a cycle and scores
    // about 880; dividing by the length makes clips of different durations comparable.
    int n = 0;
    for (std::size_t i = 1; i < clip.samples.size(); ++i)
        n += (clip.samples[i - 1] < 0.0f) != (clip.samples[i] < 0.0f);
    return n / static_cast<double>(clip.seconds);
}

class GameSoundsTest : public ::testing::Test {
protected:
    GameSoundsTest() { content::audio::RegisterGameAudio(); }
    const AudioClip& Sound(const char* name) {
        const int index = AudioSystem::Current().sounds().Find(name);
        EXPECT_GE(index, 0) << name;
        // An unknown name has already failed the test above; clamping its negative index to 0 lets
        // the test carry on with the first sound instead of reading outside the bank.
        return AudioSystem::Current().sounds().Rendered(std::max(0, index));
    }
    // A member, so it is built before the constructor body registers the audio.
    testing_support::World world;
};

TEST_F(GameSoundsTest, EverySoundIsMadeFiniteLoudEnoughUnclippedAndEndsQuietly) {
    engine::SoundBank& bank = AudioSystem::Current().sounds();
    ASSERT_GT(bank.size(), 20);
    for (int i = 0; i < bank.size(); ++i) {
        const AudioClip& clip = bank.Rendered(i);
        SCOPED_TRACE(clip.name);
        // The sample count must match the stated length, rounded to the nearest sample.
        ASSERT_EQ(clip.samples.size(),
                  static_cast<std::size_t>(std::lround(clip.seconds * clip.sampleRate)));
        EXPECT_TRUE(std::all_of(clip.samples.begin(), clip.samples.end(),
                                [](float s) { return std::isfinite(s); }));
        const float peak = Peak(clip.samples);
        EXPECT_GE(peak, 0.3f);
        EXPECT_LE(peak, 0.9f);
        // The loop runs on into its own start and has no quiet end; the seam is tested separately.
        if (clip.name != "music_loop") {
            // A sound cut off loud clicks at its end.
            EXPECT_LT(Peak(clip.samples, clip.samples.size() - 64), 0.05f);
        }
    }
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0) << world.log().Dump();
}

TEST_F(GameSoundsTest, TheMusicLoopsWithoutASeamOrAGap) {
    const AudioClip& music = Sound("music_loop");
    ASSERT_GT(music.seconds, 8.0f);
    // Playback jumps from the last sample to the first, and a large step between them would be
    // heard as a click.
    EXPECT_LT(std::fabs(music.samples.front() - music.samples.back()), 0.05f)
        << "the end runs into the start";
    // Samples in one beat at 116 beats a minute, about 0.517 s. At 22050 Hz that would be 11405
    // after truncation. A remainder shorter than a beat is not checked.
    const auto beat = static_cast<std::size_t>(music.sampleRate * 60.0 / 116.0);
    for (std::size_t at = 0; at + beat <= music.samples.size(); at += beat) {
        EXPECT_GT(Peak(music.samples, at, at + beat), 0.1f) << "silent beat at " << at / beat;
    }
}

TEST_F(GameSoundsTest, TheGoodGateRingsBrighterThanTheBadOneAndTheLaunchIsShort) {
    // Compared as a ratio, so both sounds can be retuned together: a bad gate at 400 crossings a
    // second needs a good one above 1200.
    EXPECT_GT(Crossings(Sound("chime_good")), 3.0 * Crossings(Sound("dull_bad")));
    EXPECT_GT(Crossings(Sound("coin")), 3.0 * Crossings(Sound("knock")));
    EXPECT_LE(Sound("swoosh").seconds, 1.0f / 5.0f) << "a launch fades before the next may play";
}

TEST_F(GameSoundsTest, EveryCueTheGamePlaysIsInTheTable) {
    const char* played[] = {
        "bill_launch",     "bill_land",      "gate_good",     "gate_bad",       "gate_multiply",
        "gate_lottery",    "gate_gold",      "shield_on",     "shield_smash",   "hazard_saw",
        "hazard_obstacle", "hazard_fan",     "hazard_vacuum", "hazard_stumble", "bank",
        "wallet_coin",     "purchase",       "key",           "jump",           "finish",
        "level_claim",     "level_continue", "room_item",     "money_flow",     "house_sale",
        "ui_click",        "music"};
    for (const char* cue : played) EXPECT_NE(AudioSystem::Current().FindCue(cue), nullptr) << cue;
    // With the loop above this makes the match work both ways: the 27 names are distinct, so a cue
    // added to the table must be added here as well.
    EXPECT_EQ(AudioSystem::Current().cueCount(), static_cast<int>(std::size(played)));
    const engine::AudioCue* music = AudioSystem::Current().FindCue("music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->bus, engine::AudioBus::Music);
    EXPECT_TRUE(music->loop);
    EXPECT_NEAR(AudioSystem::Current().FindCue("bill_launch")->minInterval, 1.0f / 12.0f, 1e-6f);
}

}  // namespace
