#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "common/CommonLibrary.h"
#include "common/input/PointerInputModule.h"
#include "content/GameContent.h"
#include "content/audio/AudioPrefabs.h"
#include "content/audio/MusicDucker.h"
#include "content/audio/SoundManager.h"
#include "content/scenes/GameScenes.h"
#include "content/scenes/SceneNames.h"
#include "meta/level_end/LevelEndCanvasBehaviour.h"
#include "meta/start/GameLoadingBar.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OfflineRender.h"
#include "platform/data/AssetDatabase.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualInput.h"
#include "platform/prefs/FilePrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/HapticsRecorder.h"
#include "platform/services/RemoteConfigTable.h"
#include "platform/services/ServicesSystem.h"
#include "platform/services/SimulatedAdsPlatform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "run/characters/PlayerCharacterScript.h"
#include "run/gates/DoorScript.h"
#include "run/level/LevelManager.h"
#include "run/stack/StackHandler.h"
#include "run/state/GameManager.h"
#include "support/TempDir.h"
#include "support/World.h"

namespace {

using engine::AudioRecorder;
using engine::AudioSystem;

constexpr float kFrame = 1.0f / 60.0f;
constexpr Vector2 kThumb{540.0f, 700.0f};
constexpr float kSwipe = 150.0f;
// The launch cue's stated limit.
constexpr double kLaunchesPerSecond = 12.0;

// The game's scenes over the shipped assets and a fresh preference file, its
// sound going to a recorder, as the executable boots them headless.
class GameAudioTest : public ::testing::Test {
protected:
    GameAudioTest() { StartEngine(); }
    ~GameAudioTest() override { world_.reset(); }

    void StartEngine() {
        world_.reset();
        world_ = std::make_unique<testing_support::World>();
        Ambergrid::RegisterCommonLibraryTypes();
        RegisterGameContent();
        ConfigureGameEngine();
        engine::AssetDatabase::Current().SetRoot(BILLFOLD_SOURCE_DIR "/assets");
        services().UseRemoteConfig(std::make_shared<engine::RemoteConfigTable>());
        services().UseHaptics(std::make_shared<engine::HapticsRecorder>());
        recorder_ = std::make_shared<AudioRecorder>();
        AudioSystem::Current().UseBackend(recorder_);
        engine::PlayerPrefs::Use(engine::FilePrefsStore::Open(dir_.path() / "prefs.json"));
        Corvane::Input::PointerInputModule::CreateSingletonInstance();
        Ambergrid::StartCommonLibrary();
        pointer().SetScreen(1080, 1920, 400.0f);
        RegisterGameScenes(world_->engine());
    }

    void Boot() {
        world_->LoadScene(kBootScene);
        world_->Step(3);
        auto* loading = engine::FindObjectOfType<GameLoadingBar>(true);
        ASSERT_NE(loading, nullptr);
        ASSERT_TRUE(RunUntil(
            [&] {
                return loading->loadingHolder == nullptr ||
                       !loading->loadingHolder->activeInHierarchy();
            },
            12.0f));
        world_->Step(20);
    }

    bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
        return world_->StepUntil(done, static_cast<int>(std::ceil(maxSeconds / kFrame)));
    }
    void Tap(Vector2 at) {
        pointer().Press(at);
        world_->Step();
        pointer().Release();
        world_->Step();
    }
    GameManager& Game() { return *GameManager::Instance(); }
    int Hand(int side) { return static_cast<int>(StackHandler::HandListOf(side).size()); }
    float CoupleZ() { return Game().leftCharacter->transform().position().z; }

    // Holds a swipe towards `direction` until the other hand is empty; the
    // audio clock's span of the hold.
    std::pair<double, double> SwipeAllTo(int direction) {
        const double from = AudioSystem::Now();
        pointer().Press(kThumb);
        world_->Step();
        pointer().Move({kThumb.x + kSwipe * static_cast<float>(direction), kThumb.y});
        const bool emptied = RunUntil([&] { return Hand(-direction) == 0; }, 3.0f);
        pointer().Release();
        world_->Step();
        EXPECT_TRUE(emptied);
        return {from, AudioSystem::Now()};
    }

    // Level 1 from the first touch to the finish with two held swipes.
    void PlayLevelOne() {
        Tap({540.0f, 1100.0f});
        ASSERT_TRUE(RunUntil([&] { return Game().gameOn; }, 2.0f));
        holds_.push_back(SwipeAllTo(-1));
        ASSERT_TRUE(RunUntil([&] { return CoupleZ() > 62.0f; }, 8.0f));
        holds_.push_back(SwipeAllTo(1));
        ASSERT_TRUE(RunUntil([&] { return LevelManager::Instance()->isLevelCompleted; }, 12.0f));
        world_->Step(60);
    }

    engine::VirtualInput& pointer() {
        return engine::Engine::Current().System<engine::InputSystem>().virtualInput();
    }
    engine::ServicesSystem& services() const { return engine::ServicesSystem::Current(); }

    testing_support::TempDir dir_;
    std::unique_ptr<testing_support::World> world_;
    std::shared_ptr<AudioRecorder> recorder_;
    std::vector<std::pair<double, double>> holds_;
};

TEST_F(GameAudioTest,
       LevelOneIsHeardLaunchesThrottledAGateCueEachGateOneFinishTheContinueAndAnUnclippedRender) {
    Boot();
    EXPECT_EQ(recorder_->Count("music"), 1) << "the music starts with the game";
    // Level 1 holds six +N gates, one per row, each passed by the character in its lane.
    EXPECT_EQ(engine::FindObjectsOfType<DoorScript>(true).size(), 6u);
    PlayLevelOne();
    ASSERT_FALSE(HasFatalFailure());

    const auto launches = recorder_->Starts("bill_launch");
    ASSERT_FALSE(launches.empty()) << "bills flew, so they were heard";
    for (std::size_t i = 1; i < launches.size(); ++i) {
        EXPECT_GE(launches[i].time - launches[i - 1].time, 1.0 / kLaunchesPerSecond - 1e-9)
            << "launch " << i;
    }
    for (const auto& [from, to] : holds_) {
        const auto during = std::count_if(
            launches.begin(), launches.end(),
            [&](const AudioRecorder::Event& e) { return e.time >= from && e.time <= to; });
        EXPECT_GT(during, 0);
        EXPECT_LE(static_cast<double>(during), (to - from) * kLaunchesPerSecond + 1.0);
    }
    EXPECT_GT(recorder_->Count("bill_land"), 0);

    EXPECT_EQ(recorder_->Count("gate_good"), 6);
    EXPECT_EQ(recorder_->Count("gate_bad") + recorder_->Count("gate_multiply"), 0);
    EXPECT_EQ(recorder_->Count("finish"), 1);
    EXPECT_GT(recorder_->Count("ui_click"), 0) << "the start screen's play touch";

    // Every cue the game played is one the table knows.
    for (const auto& e : recorder_->Starts())
        EXPECT_NE(AudioSystem::Current().FindCue(e.cue), nullptr) << e.cue;
    EXPECT_EQ(world_->log().CountContaining(engine::LogLevel::Warning, "audio:"), 0)
        << world_->log().Dump();

    // The offline render of the same run: heard, unclipped, as long as the simulated time.
    const double seconds = AudioSystem::Now();
    constexpr int kRate = 22050;
    const std::vector<float> pcm =
        engine::OfflineRender(recorder_->events(), AudioSystem::Current().sounds(), seconds, kRate);

    EXPECT_EQ(pcm.size(), static_cast<std::size_t>(std::lround(seconds * kRate)));
    double energy = 0.0;
    float peak = 0.0f;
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
    const auto at = static_cast<std::size_t>(finish[0].time * kRate);
    float loudest = 0.0f;
    for (std::size_t i = at; i < std::min(pcm.size(), at + kRate / 2); ++i)
        loudest = std::max(loudest, std::fabs(pcm[i]));
    EXPECT_GT(loudest, 0.2f);

    std::string error;
    const std::string file = (dir_.path() / "level1.wav").string();
    ASSERT_TRUE(engine::WriteWav(file, kRate, pcm, error)) << error;
    EXPECT_EQ(std::filesystem::file_size(file), 44 + 2 * pcm.size());

    // The level end's continue: its cue, then the coins into the wallet.
    auto* end = engine::FindObjectOfType<LevelEndCanvasBehaviour>(true);
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(RunUntil(
        [&] { return end->skipLevel != nullptr && end->skipLevel->activeInHierarchy(); }, 6.0f));
    recorder_->Clear();
    const Vector3 skip = end->skipLevel->GetComponent<engine::Button>()->rectTransform().position();
    Tap({skip.x, skip.y});
    EXPECT_EQ(recorder_->Count("level_continue"), 1);
    EXPECT_EQ(recorder_->Count("wallet_coin"), 1);
    EXPECT_EQ(recorder_->Count("ui_click"), 1);
}

TEST_F(GameAudioTest, TheSoundSwitchSilencesTheGameAndIsRememberedAfterARestart) {
    Boot();
    SoundManager* sound = engine::FindObjectOfType<SoundManager>(true);
    ASSERT_NE(sound, nullptr) << "the start screen has a sound switch";
    ASSERT_NE(sound->soundOffImage, nullptr);
    EXPECT_FALSE(sound->soundOffImage->activeSelf());
    EXPECT_TRUE(AudioSystem::Current().active());
    auto* button = sound->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    const Vector3 at = button->rectTransform().position();
    Tap({at.x, at.y});
    EXPECT_FALSE(AudioSystem::Current().active());
    EXPECT_TRUE(sound->soundOffImage->activeSelf());

    StartEngine();
    Boot();
    sound = engine::FindObjectOfType<SoundManager>(true);
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(AudioSystem::Current().active()) << "off after the restart";
    EXPECT_TRUE(sound->soundOffImage->activeSelf());
    recorder_->Clear();
    PlayLevelOne();
    ASSERT_FALSE(HasFatalFailure());
    for (const auto& e : recorder_->Starts())
        EXPECT_EQ(e.cue, "music") << "only the (silent) music plays: " << e.cue;

    sound->ToggleSound();
    EXPECT_TRUE(AudioSystem::Current().active());
    EXPECT_FALSE(sound->soundOffImage->activeSelf());
}

TEST_F(GameAudioTest, TheMusicIsDuckedUnderAFullScreenAdAndComesBack) {
    MusicDucker* ducker = world_->Build([] { return content::audio::BuildMusic(); });
    auto* ads = dynamic_cast<engine::SimulatedAdsPlatform*>(&services().ads());
    ASSERT_NE(ads, nullptr);
    ads->Init("test");
    ASSERT_TRUE(RunUntil([&] { return ads->isInterstitialReady(); }, 60.0f));
    EXPECT_NEAR(ducker->source->volume(), 1.0f, 0.01f) << "faded in";
    ads->ShowInterstitial();
    world_->Step(2);
    ASSERT_TRUE(ads->IsAdShowing());
    engine::Time::SetTimeScale(0.0f);  // as the ad manager does
    world_->StepSeconds(1.0f);
    EXPECT_NEAR(ducker->source->volume(), ducker->duckedVolume, 0.01f)
        << "ducked while the clock stands";
    ads->Finish();
    world_->Step(2);
    engine::Time::SetTimeScale(1.0f);
    world_->StepSeconds(1.0f);
    EXPECT_NEAR(ducker->source->volume(), 1.0f, 0.01f);
}

}  // namespace
