// The recorder and the player over the shipped game on the virtual clock: a
// session played back from its recording ends exactly where it ended.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "e2e/GameFixture.h"
#include "platform/clock/Clock.h"
#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/FilePrefsStore.h"
#include "replay/Outcome.h"
#include "replay/Player.h"
#include "replay/Recorder.h"

namespace {

// Where the session stands, in more detail than the outcome a replay checks.
struct Snapshot {
    replay::Outcome outcome;
    int left = 0, right = 0;
    float coupleZ = 0.0f;
    bool gameOn = false;
    std::int64_t clockNs = 0;
    int frames = 0;
};

class RecorderPlayerTest : public e2e::GameFixture {
protected:
    Snapshot Take() {
        Snapshot s;
        s.outcome = replay::CurrentOutcome();
        if (GameManager::Instance() != nullptr) {
            s.left = Hand(-1);
            s.right = Hand(1);
            s.coupleZ = CoupleZ();
            s.gameOn = Game().gameOn;
        }
        s.clockNs = std::chrono::duration_cast<std::chrono::nanoseconds>(engine::Clock::UtcNow().time_since_epoch()).count();
        s.frames = Time::frameCount();
        return s;
    }

    // Boots with a recorder between the pointer and the game and taps the run on.
    void BootRecordingAndStart() {
        recorder_.emplace(pointer(), replay::Recording{});
        engine::Engine::Current().System<engine::InputSystem>().SetSource(&*recorder_);
        Boot();
        WaitForLoading();
        TouchStart();
    }
    replay::Recording FinishRecording() {
        replay::Recording recording = recorder_->Finish();
        engine::Engine::Current().System<engine::InputSystem>().SetSource(nullptr);
        return recording;
    }

    // A new launch over the recording's start prefs, played to its last frame.
    Snapshot PlayBack(const replay::Recording& recording) {
        world_.reset();
        std::string error;
        std::filesystem::remove(dir_ / "prefs.json.bak");
        EXPECT_TRUE(engine::AtomicFile::Write(dir_ / "prefs.json", engine::FilePrefsStore::Encode(recording.startPrefs), error));
        StartEngine();
        replay::Player player(recording);
        engine::InputSystem& input = engine::Engine::Current().System<engine::InputSystem>();
        input.SetSource(&player);
        engine::SceneManager::LoadScene(kBootScene);  // as BootGame asks for it
        while (!player.done()) world().engine().Tick(player.BeginFrame());
        input.SetSource(nullptr);
        return Take();
    }

private:
    std::optional<replay::Recorder> recorder_;
};

void ExpectSame(const Snapshot& replayed, const Snapshot& recorded) {
    EXPECT_EQ(replayed.frames, recorded.frames);
    EXPECT_EQ(replayed.outcome.level, recorded.outcome.level);
    EXPECT_EQ(replayed.outcome.wallet, recorded.outcome.wallet);
    EXPECT_EQ(replayed.outcome.prefsHash, recorded.outcome.prefsHash);
    EXPECT_EQ(replayed.left, recorded.left);
    EXPECT_EQ(replayed.right, recorded.right);
    EXPECT_EQ(replayed.coupleZ, recorded.coupleZ);
    EXPECT_EQ(replayed.gameOn, recorded.gameOn);
    EXPECT_EQ(replayed.clockNs, recorded.clockNs);
}

// A returning player (level 3, 250 in the wallet) starts the run and swipes
// every bill to the left; the last second runs on a slower, uneven clock, as
// a window's frames would.
TEST_F(RecorderPlayerTest, ABootATapAndAHeldSwipePlayBackToTheSameFrame) {
    StoreLevel(3);
    engine::PlayerPrefs::SetInt(CollectibleUIHandler::kDollarsKey, 250);
    engine::PlayerPrefs::Save();
    BootRecordingAndStart();
    SwipeAllTo(-1);
    for (int i = 0; i < 40; ++i) {
        world().clock().SetStep(i % 2 == 0 ? 1.0f / 45.0f : 1.0f / 30.0f);
        world().Step();
    }
    const Snapshot recorded = Take();
    const replay::Recording recording = FinishRecording();

    ASSERT_TRUE(recorded.gameOn);
    ASSERT_EQ(recorded.outcome.level, 3);
    ASSERT_EQ(recorded.right, 0) << "every bill went left";
    EXPECT_EQ(recording.end, recorded.outcome);
    EXPECT_EQ(recording.frameCount, recorded.frames);
    EXPECT_EQ(recording.startPrefs.at(std::string(CollectibleUIHandler::kDollarsKey)), engine::PrefsStore::Value(250));
    EXPECT_LT(recording.frames.size() * 4, static_cast<std::size_t>(recording.frameCount)) << "idle frames are left out";
    int ownSteps = 0;
    for (const replay::FrameRecord& f : recording.frames) ownSteps += f.step != replay::kDefaultStep ? 1 : 0;
    EXPECT_EQ(ownSteps, 40);

    ExpectSame(PlayBack(recording), recorded);
}

// The same start without the input: the player's input is what moves the game.
TEST_F(RecorderPlayerTest, WithoutItsInputTheRunNeverStarts) {
    BootRecordingAndStart();
    world().Step(30);
    const Snapshot recorded = Take();
    replay::Recording recording = FinishRecording();
    ASSERT_TRUE(recorded.gameOn);
    ASSERT_GT(recorded.coupleZ, 0.0f);

    recording.frames.erase(recording.frames.begin() + 1, recording.frames.end());  // the screen's size alone
    const Snapshot idle = PlayBack(recording);
    EXPECT_EQ(idle.frames, recorded.frames);
    EXPECT_FALSE(idle.gameOn);
    EXPECT_NE(idle.coupleZ, recorded.coupleZ);
}

TEST(ReplayOutcome, NamesTheFirstValueThatDiffers) {
    const replay::Outcome recorded{4, 1480, 0x100};
    const struct {
        replay::Outcome replayed;
        const char* says;
    } cases[] = {
        {{4, 1480, 0x100}, ""},
        {{4, 1520, 0x100}, "wallet 1520, recorded 1480"},
        {{5, 1520, 0x1}, "level 5, recorded 4"},
        {{4, -3, 0x1}, "wallet -3, recorded 1480"},
        {{4, 1480, 0xff}, "prefs hash 00000000000000ff, recorded 0000000000000100"},
    };
    for (const auto& c : cases) EXPECT_EQ(replay::FirstDifference(c.replayed, recorded), c.says);
}

TEST(ReplayOutcome, ThePrefsHashFollowsEveryValueAndItsType) {
    const engine::PrefsStore::Map base{{"Dollars", 10}, {"Name", std::string("a")}};
    const std::uint64_t hash = replay::PrefsHash(base);
    EXPECT_EQ(replay::PrefsHash(engine::PrefsStore::Map{{"Name", std::string("a")}, {"Dollars", 10}}), hash);
    for (const engine::PrefsStore::Map& other : {
             engine::PrefsStore::Map{{"Dollars", 11}, {"Name", std::string("a")}},
             engine::PrefsStore::Map{{"Dollars", 10.0f}, {"Name", std::string("a")}},
             engine::PrefsStore::Map{{"Dollars", std::string("10")}, {"Name", std::string("a")}},
             engine::PrefsStore::Map{{"Dollars", 10}},
             engine::PrefsStore::Map{{"Dollars", 10}, {"Name", std::string("a")}, {"X", 0}},
         }) {
        EXPECT_NE(replay::PrefsHash(other), hash);
    }
}

}  // namespace
