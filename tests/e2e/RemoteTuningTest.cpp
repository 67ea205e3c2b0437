#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "platform/services/LocalServices.h"
#include "run/hud/CanvasHandler.h"

namespace e2e {
namespace {

using RemoteTuningTest = GameFixture;

// The publisher's tuning as `--remote-config FILE` hands it to the game: the
// local services read the file, and the level flow asks them for the level
// order and the speeds when level 1 loads.
TEST_F(RemoteTuningTest, LevelOnePlaysTheSlotAndSpeedTheRemoteConfigurationGives) {
    std::string order = "3,1,2";
    for (int level = 4; level <= 40; ++level) order += "," + std::to_string(level);
    const nlohmann::json tuning{{"level_order", order}, {"character_speed_by_level", "30,16,18,20,22"}};
    engine::LocalServicesOptions options;
    options.dataDir = dir_.path() / "data";
    options.remoteConfigFile = dir_.Write("remote.json", tuning.dump());
    engine::InstallLocalServices(options);

    Boot();
    WaitForLoading();
    ASSERT_EQ(LevelNumber(), 1);
    EXPECT_EQ(PlayedLevel(), "Level03") << "order position 1 names level file 3";
    EXPECT_EQ(Level().canvasHandler->levelText->text(), "Level 1");
    EXPECT_FLOAT_EQ(Level().playerMovement->moveSpeed, 30.0f);

    TouchStart();
    const float z0 = CoupleZ();
    Run(1.0f);
    EXPECT_NEAR(CoupleZ() - z0, 30.0f, 0.6f) << "the couple runs at the first tier's remote speed";
    ASSERT_TRUE(RunUntil([&] { return Level().isLevelCompleted; }, 7.0f)) << "the couple never finished";
    EXPECT_NEAR(CoupleZ(), 165.0f, 1.0f) << "level file 3's finish";
    EXPECT_EQ(LevelNumber(), 2);
    EXPECT_EQ(world().log().Count(engine::LogLevel::Error), 0) << world().log().Dump();

    // The analytics of the run went to the event log in the data folder.
    std::istringstream log(dir_.Read("data/events.jsonl"));
    std::vector<std::string> analytics;
    for (std::string line; std::getline(log, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        if (event.value("service", "") == "analytics") {
            analytics.push_back(event.value("name", "") + ":" + std::to_string(event.value("level", -1)));
        }
    }
    EXPECT_EQ(analytics, (std::vector<std::string>{"level_start:1", "level_complete:1"}));
}

}  // namespace
}  // namespace e2e
