/*
 * Plays cues, audio sources and button clicks through the audio system and checks what reaches its
 * backend, which here is a recorder instead of a device. Each test acts on the engine, steps the
 * world where time matters, and then reads the recorded events in the order they arrived. Gains,
 * pauses and stops are therefore checked as commands to a voice, not as samples. The cues set up
 * by the fixture are shared by the tests and refer to sounds by name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/AudioSource.h"
#include "platform/ui/Button.h"
#include "presentation/behaviours/AudioSourceFader.h"
#include "support/World.h"

namespace {

using engine::AudioBus;
using engine::AudioCueId;
using engine::AudioRecorder;
using engine::AudioSystem;
using Kind = engine::AudioRecorder::Kind;
using testing_support::World;

// Leaves the clip's samples untouched: the recorder-based tests look only at a sound's identity
// and length.
void Silence(engine::AudioClip& /*clip*/) {}

// An engine whose sound goes to a recorder, with a few cues.
class AudioSystemTest : public ::testing::Test {
protected:
    // The members are initialised before this body runs, so `world` already exists when
    // `AudioSystem::Current()` is called. Sounds are added ahead of the cues that name them. The
    // recorder is cleared last, so that events caused by attaching it do not count in a test.
    AudioSystemTest() {
        AudioSystem& audio = AudioSystem::Current();
        audio.sounds().Add("beep", 0.25f, Silence);
        audio.sounds().Add("loop", 2.0f, Silence);
        AddCue("plain", "beep");
        AddCue("spread", "beep", 0.8f, 0.5f, 2.0f);
        AddCue("throttled", "beep", 1.0f, 0.0f, 0.0f, 0.1f);
        // Built by hand because the helper below sets neither the bus nor the loop flag.
        engine::AudioCue music;
        music.name = "tune";
        music.sound = "loop";
        music.bus = AudioBus::Music;
        music.loop = true;
        music.volume = 0.5f;
        audio.AddCue(music);
        audio.UseBackend(recorder);
        recorder->Clear();
    }

    // The jitters are read by the tests as spreads: a volume jitter of 0.5 lets a play fall to
    // half the cue's volume, and a pitch jitter of 2 moves it up to two semitones either way.
    // `minInterval` is in seconds, and 0 drops nothing.
    static void AddCue(const char* name, const char* sound, float volume = 1.0f,
                       float volumeJitter = 0.0f, float pitchJitter = 0.0f,
                       float minInterval = 0.0f) {
        engine::AudioCue cue;
        cue.name = name;
        cue.sound = sound;
        cue.volume = volume;
        cue.volumeJitter = volumeJitter;
        cue.pitchJitter = pitchJitter;
        cue.minInterval = minInterval;
        AudioSystem::Current().AddCue(cue);
    }

    // Counts events of one kind over all voices and cues since the last `Clear`.
    int CountOf(Kind kind) const {
        int n = 0;
        for (const auto& e : recorder->events()) n += e.kind == kind ? 1 : 0;
        return n;
    }

    World world;
    std::shared_ptr<AudioRecorder> recorder = std::make_shared<AudioRecorder>();
};

TEST_F(AudioSystemTest, ACuePlaysItsSoundAtItsVolumeOnTheAudioClock) {
    world.StepSeconds(0.5f);
    engine::Audio::PlayCue(AudioCueId("plain"), 0.5f);
    const auto starts = recorder->Starts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].cue, "plain");
    EXPECT_EQ(starts[0].sound, AudioSystem::Current().sounds().Find("beep"));
    // The play's own volume multiplies the cue's: 0.5 * 1.0.
    EXPECT_FLOAT_EQ(starts[0].gain, 0.5f);
    EXPECT_FLOAT_EQ(starts[0].pitch, 1.0f);
    EXPECT_NEAR(starts[0].time, engine::Time::unscaledTimeAsDouble(), 1e-9);
    EXPECT_GE(starts[0].time, 0.5);
}

TEST_F(AudioSystemTest, VolumeAndPitchSpreadStayWithinTheCuesBoundsAndVary) {
    // The starting values lie outside the allowed ranges, so the first recorded play replaces each
    // of them.
    float lowGain = 1.0f, highGain = 0.0f, lowPitch = 10.0f, highPitch = 0.0f;
    for (int i = 0; i < 200; ++i) engine::Audio::PlayCue(AudioCueId("spread"));
    for (const auto& e : recorder->Starts("spread")) {
        lowGain = std::min(lowGain, e.gain);
        highGain = std::max(highGain, e.gain);
        lowPitch = std::min(lowPitch, e.pitch);
        highPitch = std::max(highPitch, e.pitch);
    }
    // All 200 plays happen within one frame and still go through, since this cue has no minimum
    // interval.
    ASSERT_EQ(recorder->Count("spread"), 200);
    // Volume 0.8 with jitter 0.5 gives gains from 0.4 to 0.8. Two semitones give pitches from
    // about 0.891 to 1.122. The later, tighter limits make sure the plays really spread over these
    // ranges and do not cluster around one value.
    EXPECT_GE(lowGain, 0.8f * 0.5f - 1e-6f);
    EXPECT_LE(highGain, 0.8f + 1e-6f);
    EXPECT_LT(lowGain, 0.5f) << "the quieter plays reach down";
    const float twoSemitones = std::exp2(2.0f / 12.0f);
    EXPECT_GE(lowPitch, 1.0f / twoSemitones - 1e-5f);
    EXPECT_LE(highPitch, twoSemitones + 1e-5f);
    EXPECT_LT(lowPitch, 0.95f);
    EXPECT_GT(highPitch, 1.05f);
}

TEST_F(AudioSystemTest, PlaysCloserThanTheMinimumIntervalAreDropped) {
    // 60 frames, a play every frame: one in every 0.1 s goes through.
    for (int frame = 0; frame < 60; ++frame) {
        engine::Audio::PlayCue(AudioCueId("throttled"));
        world.Step();
    }
    const auto starts = recorder->Starts("throttled");
    // At 60 frames a second 0.1 s is six frames, which gives ten plays. If rounding in the clock
    // makes each wait last seven frames, plays fall on frames 0, 7, ... 56, which is nine.
    EXPECT_GE(starts.size(), 9u);
    EXPECT_LE(starts.size(), 10u);
    for (std::size_t i = 1; i < starts.size(); ++i)
        EXPECT_GE(starts[i].time - starts[i - 1].time, 0.1 - 1e-9);
}

TEST_F(AudioSystemTest, TheSwitchAndTheCommandLineMuteSilenceEverything) {
    struct Case {
        bool active;
        bool forcedMute;
        float master;
        int plays;
    };
    for (const Case c : {Case{true, false, 1.0f, 1}, Case{false, false, 0.0f, 0},
                         Case{true, true, 0.0f, 0}, Case{false, true, 0.0f, 0}}) {
        AudioSystem& audio = AudioSystem::Current();
        // Both switches go back to audible before the recorder is cleared, so each case starts
        // from the same state and records only its own changes.
        audio.SetActive(true);
        audio.SetForcedMute(false);
        recorder->Clear();
        audio.SetActive(c.active);
        audio.SetForcedMute(c.forcedMute);
        engine::Audio::PlayCue(AudioCueId("plain"));
        EXPECT_EQ(recorder->Count("plain"), c.plays) << c.active << c.forcedMute;
        // Stays at 1 when no master event arrives, as may happen in the first case, where nothing
        // changes. Otherwise the last event decides.
        float master = 1.0f;
        for (const auto& e : recorder->events()) {
            if (e.kind == Kind::Master) master = e.gain;
        }
        EXPECT_EQ(master, c.master) << c.active << c.forcedMute;
        // The forced mute leaves the player's switch alone: in the third case the sound is silent
        // and `AudioActive` still returns true.
        EXPECT_EQ(engine::Audio::AudioActive(), c.active);
    }
}

TEST_F(AudioSystemTest, AnUnknownCueIsReportedOnceAndPlaysNothing) {
    engine::Audio::PlayCue(AudioCueId("nope"));
    engine::Audio::PlayCue(AudioCueId("nope"));
    EXPECT_TRUE(recorder->Starts().empty());
    // The first count takes in every warning, the second only the expected text. Together they
    // show that the repeated play added no warning of any wording.
    EXPECT_EQ(world.log().Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Warning, "audio: no cue \"nope\""), 1)
        << world.log().Dump();
}

TEST_F(AudioSystemTest, AnAudioSourceDrivesItsVoiceThroughPlayVolumePauseAndStop) {
    // The fields are filled in inside `Build`, and the voice is expected to have started by the
    // time it returns, without a `Play` call. `clip` holds a cue's name, which is how the source
    // gets its bus and base volume.
    engine::AudioSource* source = world.Build([&] {
        auto* s = world.CreateWith<engine::AudioSource>("Music");
        s->clip = "tune";
        s->loop = true;
        return s;
    });
    auto starts = recorder->Starts("tune");
    ASSERT_EQ(starts.size(), 1u) << "play on awake";
    EXPECT_TRUE(starts[0].loop);
    EXPECT_EQ(starts[0].bus, AudioBus::Music);
    EXPECT_FLOAT_EQ(starts[0].gain, 0.5f) << "the cue's volume times the source's";
    EXPECT_FLOAT_EQ(source->clipLength, 2.0f) << "the length comes from the sound";
    const engine::VoiceId voice = starts[0].voice;

    // The cue's 0.5 times the source's 0.5 gives a gain of 0.25. The running voice is adjusted,
    // not restarted.
    source->SetVolume(0.5f);
    ASSERT_FALSE(recorder->events().empty());
    EXPECT_EQ(recorder->events().back().kind, Kind::Gain);
    EXPECT_FLOAT_EQ(recorder->events().back().gain, 0.25f);
    source->SetMute(true);
    EXPECT_FLOAT_EQ(recorder->events().back().gain, 0.0f);
    source->SetMute(false);
    source->Pause();
    EXPECT_EQ(recorder->events().back().kind, Kind::Pause);
    EXPECT_TRUE(recorder->events().back().paused);
    source->UnPause();
    EXPECT_FALSE(recorder->events().back().paused);
    // Three seconds run past the sound's two, so a source that did not loop would have ended.
    world.StepSeconds(3.0f);
    EXPECT_TRUE(source->isPlaying()) << "looping";
    source->SetEnabled(false);
    EXPECT_EQ(recorder->events().back().kind, Kind::Stop);
    EXPECT_EQ(recorder->events().back().voice, voice);
    // One start in the whole test: volume, mute and pause all acted on the same voice.
    EXPECT_EQ(recorder->Count("tune"), 1);
}

TEST_F(AudioSystemTest, TheFaderFadesAVoiceOutAndSwitchesItsSourceOff) {
    Ambergrid::Runtime::Utility::AudioSourceFader* fader = nullptr;
    world.Build([&] {
        GameObject* go = world.Create("Music");
        auto* s = go->AddComponent<engine::AudioSource>();
        s->clip = "tune";
        fader = go->AddComponent<Ambergrid::Runtime::Utility::AudioSourceFader>();
        fader->source = s;
    });
    // Fades towards silence. The two seconds that follow must outlast the fade, or the stop
    // expected below would not have come yet.
    fader->Fade(false);
    world.StepSeconds(2.0f);
    float lastGain = 1.0f;
    int gains = 0;
    for (const auto& e : recorder->events()) {
        if (e.kind != Kind::Gain) continue;
        // Equal gains in a row are allowed, a rise is not.
        EXPECT_LE(e.gain, lastGain);
        lastGain = e.gain;
        ++gains;
    }
    EXPECT_GT(gains, 5) << "the fade reaches the voice frame by frame";
    EXPECT_EQ(CountOf(Kind::Stop), 1) << "silent at last, the source switched itself off";
}

TEST_F(AudioSystemTest, LosingTheFocusPausesTheMusicBusOnly) {
    AudioSystem& audio = AudioSystem::Current();
    audio.SetFocused(false);
    // Repeating the same focus state must not send a second bus event; the count below expects
    // one.
    audio.SetFocused(false);
    ASSERT_EQ(CountOf(Kind::Bus), 1);
    EXPECT_EQ(recorder->events().back().bus, AudioBus::Music);
    EXPECT_TRUE(recorder->events().back().paused);
    engine::Audio::PlayCue(AudioCueId("plain"));
    EXPECT_EQ(recorder->Count("plain"), 1) << "effects still play";
    audio.SetFocused(true);
    EXPECT_FALSE(recorder->events().back().paused);
}

TEST_F(AudioSystemTest, AButtonPressPlaysTheClickCueOnlyWhenItClicks) {
    AudioSystem::Current().SetClickCue(AudioCueId("plain"));
    engine::Button* button =
        world.Build([&] { return world.CreateWith<engine::Button>("Button"); });
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->Press();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(recorder->Count("plain"), 1);
    button->SetInteractable(false);
    // The press on a disabled button must leave the recorder's count where the first press put it.
    button->Press();
    EXPECT_EQ(recorder->Count("plain"), 1) << "a button that does not click is silent";
}

}  // namespace
