// Every level of the content, minigame levels included, played by the bot in one run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/AppProcess.h"
#include "support/TempDir.h"

namespace {

using apptest::Billfold;
using apptest::Quoted;

// A minigame lasts about a second per eight bills of its tower, and by level
// 30 the bot brings thousands: the limit per level is raised so that only a
// level that cannot end stops the soak.
TEST(AutoplaySoak, FortyLevelsInARowCompleteEveryLevelOfTheContent) {
    // Minutes under the sanitizers: only when asked for (scripts/test --soak).
    if (std::getenv("BILLFOLD_SOAK") == nullptr) GTEST_SKIP() << "a soak; scripts/test --soak runs it";
    testing_support::TempDir dir;
    const std::string report = (dir.path() / "report.json").string();
    const apptest::ProcessResult run = apptest::ShellErrors(
        Billfold("--headless --autoplay --levels 40 --seed 5 --max-sim-seconds 1800 --prefs " +
                 Quoted((dir.path() / "prefs.json").string()) + " --data-dir " + Quoted(dir.path().string()) +
                 " --report " + Quoted(report)));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(report);
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(json.is_object());
    const nlohmann::json& levels = json["levels"];
    ASSERT_EQ(levels.size(), 40u);
    int minigames = 0;
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(levels[static_cast<std::size_t>(i)]["level"], i + 1);
        EXPECT_EQ(levels[static_cast<std::size_t>(i)]["slot"], i) << "every slot once";
        minigames += levels[static_cast<std::size_t>(i)]["minigame"].get<bool>() ? 1 : 0;
    }
    EXPECT_EQ(minigames, 8) << "levels 5, 10, ... 40";
    EXPECT_EQ(json["analytics"]["level_complete"], 40);
    EXPECT_EQ(json["final"]["level"], 41);
}

}  // namespace
