// The bot over the shipped game in this process: what it plays comes only
// through the virtual input, what it records comes from the level scene.
#include <gtest/gtest.h>

#include <memory>

#include "autoplay/AnalyticsCounter.h"
#include "autoplay/AutoplayBot.h"
#include "common/CommonLibrary.h"
#include "common/input/PointerInputModule.h"
#include "content/GameContent.h"
#include "content/scenes/GameScenes.h"
#include "content/scenes/SceneNames.h"
#include "platform/data/AssetDatabase.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualInput.h"
#include "platform/prefs/FilePrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "run/wallet/CollectibleUIHandler.h"
#include "services/LevelCounter.h"
#include "support/TempDir.h"
#include "support/World.h"

namespace {

// The shipped game booted as the executable boots it, a fresh save, the
// bot at the virtual input of a portrait screen.
class AutoplayBotTest : public ::testing::Test {
protected:
    void Start(autoplay::AutoplayOptions options) {
        world_ = std::make_unique<testing_support::World>();
        Ambergrid::RegisterCommonLibraryTypes();
        RegisterGameContent();
        ConfigureGameEngine();
        engine::AssetDatabase::Current().SetRoot(BILLFOLD_SOURCE_DIR "/assets");
        engine::PlayerPrefs::Use(engine::FilePrefsStore::Open(dir_.path() / "prefs.json"));
        Corvane::Input::PointerInputModule::CreateSingletonInstance();
        Ambergrid::StartCommonLibrary();
        engine::VirtualInput& input = world_->engine().System<engine::InputSystem>().virtualInput();
        input.SetScreen(1080, 1920, 400.0f);
        analytics_ = autoplay::InstallAnalyticsCounter();
        bot_ = std::make_unique<autoplay::AutoplayBot>(options, input, analytics_, nullptr);
        RegisterGameScenes(world_->engine());
        world_->LoadScene(kBootScene);
    }
    void TearDown() override {
        bot_.reset();
        world_.reset();
    }

    // Frames with the bot at the input until it stops or the frames run out.
    void Play(int maxFrames) {
        for (int frame = 0; frame < maxFrames && !bot_->done() && !bot_->timedOut(); ++frame) {
            bot_->BeforeFrame();
            world_->Step();
        }
    }

    testing_support::TempDir dir_;
    std::unique_ptr<testing_support::World> world_;
    std::shared_ptr<autoplay::AnalyticsCounter> analytics_;
    std::unique_ptr<autoplay::AutoplayBot> bot_;
};

TEST_F(AutoplayBotTest, WinsTheFirstLevelAndGoesOnToTheNextThroughTheVirtualInput) {
    autoplay::AutoplayOptions options;
    options.levels = 1;
    Start(options);
    Play(60 * 120);
    ASSERT_TRUE(bot_->done()) << "level 1 within two simulated minutes";
    const autoplay::RunReport report = bot_->Report(3, 0.0);
    ASSERT_EQ(report.levels.size(), 1u);
    const autoplay::LevelRecord& level = report.levels.front();
    EXPECT_EQ(level.level, 1);
    EXPECT_EQ(level.slot, 0);
    EXPECT_EQ(level.speed, 14);
    EXPECT_FALSE(level.minigame);
    // More than the ten start bills: the gates it chose paid.
    EXPECT_GT(level.billsAtFinish, 10);
    EXPECT_EQ(level.moneyCounted, level.billsAtFinish) << "no income bonus bought on the first level";
    EXPECT_GT(level.simSeconds, 5.0);
    EXPECT_EQ(LevelCounter::Current(), 2);
    EXPECT_EQ(report.finalLevel, 2);
    EXPECT_EQ(level.walletAfter, engine::PlayerPrefs::GetInt(CollectibleUIHandler::kDollarsKey, 0));
    EXPECT_EQ(report.finalWallet, level.walletAfter);
    EXPECT_EQ(analytics_->Count("level_start"), 1);
    EXPECT_EQ(analytics_->Count("level_complete"), 1);
    EXPECT_EQ(report.analytics.at("level_complete"), 1);
}

TEST_F(AutoplayBotTest, StopsWhenALevelDoesNotEndInTime) {
    autoplay::AutoplayOptions options;
    options.maxSimSeconds = 3.0;
    Start(options);
    Play(60 * 10);
    EXPECT_TRUE(bot_->timedOut());
    EXPECT_FALSE(bot_->done());
    EXPECT_EQ(bot_->levelsPlayed(), 0);
    EXPECT_EQ(bot_->currentLevel(), 1);
}

}  // namespace
