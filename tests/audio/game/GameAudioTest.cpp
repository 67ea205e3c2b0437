/*
 * Plays the game with a recorder in place of the sound output, then checks which cues were
 * started, at what time, and what they sound like when mixed offline. The fixture attaches the
 * recorder before a test boots anything, so the music that starts during boot is captured too. A
 * played level leaves its evidence in two shared places: the recorder's event list and the time
 * spans of the held swipes. Both are on the audio clock, which lets the tests compare them
 * directly. Tests that care about one action clear the recorder just before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "content/audio/AudioPrefabs.h"
#include "content/audio/MusicDucker.h"
#include "content/audio/SoundManager.h"
#include "e2e/GameFixture.h"
#include "meta/level_end/LevelEndCanvasBehaviour.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OfflineRender.h"
#include "platform/services/SimulatedAdsPlatform.h"
#include "platform/ui/Button.h"
#include "run/gates/DoorScript.h"
#include "run/level/LevelManager.h"

namespace {

using engine::AudioRecorder;
using engine::AudioSystem;

// The launch cue's stated limit.
constexpr double kLaunchesPerSecond = 12.0;

// The shipped game as the player meets it, its sound going to a recorder.
class GameAudioTest : public e2e::GameFixture {
protected:
    // Default member initializers run before this body, so recorder_ already exists when it is
    // handed over.
    GameAudioTest() { ListenToSound(); }

    // A new launch of the app, heard by the same recorder.
    void Restart() {
        // The engine comes first: attached earlier, the recorder would go to the audio system of
        // the launch that is ending.
        StartEngine();
        ListenToSound();
    }
    void ListenToSound() { AudioSystem::Current().UseBackend(recorder_); }

    // Ends on the start screen, where PlayLevelOne expects to begin.
    void BootToStart() {
        Boot();
        WaitForLoading();
    }

    // A held swipe that empties the other hand; the audio clock's span of it.
    std::pair<double, double> TimedSwipeAllTo(int direction) {
        // Read on both sides of the swipe, so the pair encloses each launch the swipe caused. The
        // function returns a value and so cannot use ASSERT macros; callers check HasFatalFailure
        // instead.
        const double from = AudioSystem::Now();
        SwipeAllTo(direction);
        return {from, AudioSystem::Now()};
    }

    // Level 1 from the first touch to the finish with two held swipes.
    void PlayLevelOne() {
        // A failed ASSERT inside a helper returns from that helper alone. The checks after each
        // step stop the level here instead of playing on from a broken state.
        TouchStart();
        ASSERT_FALSE(HasFatalFailure());
        holds_.push_back(TimedSwipeAllTo(-1));
        ASSERT_FALSE(HasFatalFailure());
        // The second swipe waits until the couple has passed z 62. The limit makes a stalled run
        // fail here rather than loop on.
        ASSERT_TRUE(RunUntil([&] { return CoupleZ() > 62.0f; }, 8.0f));
        holds_.push_back(TimedSwipeAllTo(1));
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(RunUntil([&] { return LevelManager::Instance()->isLevelCompleted; }, 12.0f));
        // Extra frames after completion let the sounds that follow it reach the recorder before a
        // test reads it.
        world().Step(60);
    }

    std::shared_ptr<AudioRecorder> recorder_ = std::make_shared<AudioRecorder>();
    // One (from, to) pair in audio clock seconds for each held swipe, two for a level played to
    // its end.
    std::vector<std::pair<double, double>> holds_;
};

TEST_F(GameAudioTest,
       LevelOneIsHeardLaunchesThrottledAGateCueEachGateOneFinishTheContinueAndAnUnclippedRender) {
    BootToStart();
    EXPECT_EQ(recorder_->Count("music"), 1) << "the music starts with the game";
    // Level 1 holds six +N gates, one per row, each passed by the character in its lane.
    EXPECT_EQ(engine::FindObjectsOfType<DoorScript>(true).size(), 6u);
    PlayLevelOne();
    ASSERT_FALSE(HasFatalFailure());

    const auto launches = recorder_->Starts("bill_launch");
    ASSERT_FALSE(launches.empty()) << "bills flew, so they were heard";
    // Neighbours must be at least 1/12 s apart, about 0.083 s: starts at 2.00 and 2.09 pass, 2.00
    // and 2.05 fail. The 1e-9 absorbs floating point rounding.
    for (std::size_t i = 1; i < launches.size(); ++i) {
        EXPECT_GE(launches[i].time - launches[i - 1].time, 1.0 / kLaunchesPerSecond - 1e-9)
            << "launch " << i;
    }
    for (const auto& [from, to] : holds_) {
        const auto during = std::count_if(
            launches.begin(), launches.end(),
            [&](const AudioRecorder::Event& e) { return e.time >= from && e.time <= to; });
        // Without this lower bound a silent swipe would satisfy the limit below.
        EXPECT_GT(during, 0);
        // The added 1 counts the launch at the very start of the span: 0.5 s has room for six
        // intervals and therefore seven launches.
        EXPECT_LE(static_cast<double>(during), (to - from) * kLaunchesPerSecond + 1.0);
    }
    EXPECT_GT(recorder_->Count("bill_land"), 0);

    EXPECT_EQ(recorder_->Count("gate_good"), 6);
    // Counts cannot be negative, so a zero sum means neither cue was heard.
    EXPECT_EQ(recorder_->Count("gate_bad") + recorder_->Count("gate_multiply"), 0);
    EXPECT_EQ(recorder_->Count("finish"), 1);
    EXPECT_GT(recorder_->Count("ui_click"), 0) << "the start screen's play touch";

    // Every cue the game played is one the table knows.
    for (const auto& e : recorder_->Starts())
        EXPECT_NE(AudioSystem::Current().FindCue(e.cue), nullptr) << e.cue;
    EXPECT_EQ(world().log().CountContaining(engine::LogLevel::Warning, "audio:"), 0)
        << world().log().Dump();

    // The offline render of the same run: heard, unclipped, as long as the simulated time.
    const double seconds = AudioSystem::Now();
    constexpr int kRate = 22050;
    const std::vector<float> pcm =
        engine::OfflineRender(recorder_->events(), AudioSystem::Current().sounds(), seconds, kRate);

    // One sample per tick of the rate, so the render is mono: 10 s gives 220500 samples.
    EXPECT_EQ(pcm.size(), static_cast<std::size_t>(std::lround(seconds * kRate)));
    double energy = 0.0;
    float peak = 0.0f;
    // The mean level catches silence and the peak catches clipping; neither shows the other. The
    // sum is kept in double because a long run adds up a great many tiny squares.
    for (float s : pcm) {
        energy += static_cast<double>(s) * s;
        peak = std::max(peak, std::fabs(s));
    }
    const double rms = std::sqrt(energy / static_cast<double>(pcm.size()));
    EXPECT_GT(rms, 0.02) << "not silent";
    EXPECT_LT(peak, 32767.0f / 32768.0f) << "no sample at full scale";
    // The finish fanfare is there when the level ended.
    const auto finish = recorder_->Starts("finish");
    ASSERT_EQ(finish.size(), 1u);
    // Turns the cue's start time into a sample index: 20 s becomes 441000. The loop then searches
    // the next half second, cut short if the render ends sooner.
    const auto at = static_cast<std::size_t>(finish[0].time * kRate);
    float loudest = 0.0f;
    for (std::size_t i = at; i < std::min(pcm.size(), at + kRate / 2); ++i)
        loudest = std::max(loudest, std::fabs(pcm[i]));
    EXPECT_GT(loudest, 0.2f);

    std::string error;
    const std::string file = (dir_.path() / "level1.wav").string();
    // Has to be an ASSERT: file_size throws when the file does not exist.
    ASSERT_TRUE(engine::WriteWav(file, kRate, pcm, error)) << error;
    // A 44 byte WAV header, then two bytes for each 16-bit sample.
    EXPECT_EQ(std::filesystem::file_size(file), 44 + 2 * pcm.size());

    // The level end's continue: its cue, then the coins into the wallet.
    auto* end = engine::FindObjectOfType<LevelEndCanvasBehaviour>(true);
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(RunUntil(
        [&] { return end->skipLevel != nullptr && end->skipLevel->activeInHierarchy(); }, 6.0f));
    // Drops the whole level's events, so the exact counts below belong to this one click.
    recorder_->Clear();
    Click(*end->skipLevel->GetComponent<engine::Button>());
    EXPECT_EQ(recorder_->Count("level_continue"), 1);
    EXPECT_EQ(recorder_->Count("wallet_coin"), 1);
    EXPECT_EQ(recorder_->Count("ui_click"), 1);
}

TEST_F(GameAudioTest, TheSoundSwitchSilencesTheGameAndIsRememberedAfterARestart) {
    BootToStart();
    SoundManager* sound = engine::FindObjectOfType<SoundManager>(true);
    ASSERT_NE(sound, nullptr) << "the start screen has a sound switch";
    ASSERT_NE(sound->soundOffImage, nullptr);
    EXPECT_FALSE(sound->soundOffImage->activeSelf());
    EXPECT_TRUE(AudioSystem::Current().active());
    auto* button = sound->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    Click(*button);
    EXPECT_FALSE(AudioSystem::Current().active());
    EXPECT_TRUE(sound->soundOffImage->activeSelf());

    // The scene is built anew, so the switch is looked up again below; the old pointer belongs to
    // the first launch.
    Restart();
    BootToStart();
    sound = engine::FindObjectOfType<SoundManager>(true);
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(AudioSystem::Current().active()) << "off after the restart";
    EXPECT_TRUE(sound->soundOffImage->activeSelf());
    // Whatever boot started is dropped; the loop below judges the level alone and also passes if
    // nothing at all was started.
    recorder_->Clear();
    PlayLevelOne();
    ASSERT_FALSE(HasFatalFailure());
    for (const auto& e : recorder_->Starts())
        EXPECT_EQ(e.cue, "music") << "only the (silent) music plays: " << e.cue;

    sound->ToggleSound();
    EXPECT_TRUE(AudioSystem::Current().active());
    EXPECT_FALSE(sound->soundOffImage->activeSelf());
}

// Needs no boot: the music object is built by itself in the fixture's world and the simulated ads
// are driven by hand.
TEST_F(GameAudioTest, TheMusicIsDuckedUnderAFullScreenAdAndComesBack) {
    MusicDucker* ducker = world().Build([] { return content::audio::BuildMusic(); });
    auto* ads = dynamic_cast<engine::SimulatedAdsPlatform*>(&services().ads());
    ASSERT_NE(ads, nullptr);
    ads->Init("test");
    ASSERT_TRUE(RunUntil([&] { return ads->isInterstitialReady(); }, 60.0f));
    EXPECT_NEAR(ducker->source->volume(), 1.0f, 0.01f) << "faded in";
    ads->ShowInterstitial();
    world().Step(2);
    ASSERT_TRUE(ads->IsAdShowing());
    engine::Time::SetTimeScale(0.0f);  // as the ad manager does
    // Scaled time stands still here, so the volume can reach its ducked level only if the fade
    // runs on unscaled time.
    world().StepSeconds(1.0f);
    EXPECT_NEAR(ducker->source->volume(), ducker->duckedVolume, 0.01f)
        << "ducked while the clock stands";
    ads->Finish();
    world().Step(2);
    // The clock has to run again before the next step, as the ad manager is not there to restart
    // it.
    engine::Time::SetTimeScale(1.0f);
    world().StepSeconds(1.0f);
    EXPECT_NEAR(ducker->source->volume(), 1.0f, 0.01f);
}

}  // namespace
