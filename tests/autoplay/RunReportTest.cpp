// The run report's JSON and the progress line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "autoplay/RunReport.h"
#include "support/TempDir.h"

namespace {

using autoplay::LevelRecord;
using autoplay::RunReport;

// A report with one level. The two times carry more decimals than the JSON keeps, so the rounding
// shows in the tests.
RunReport Sample() {
    RunReport report;
    report.seed = 7;
    report.wallSeconds = 1.23456;
    // Positional, in the order of the field names listed in the JSON test below; a field inserted
    // in LevelRecord shifts the values after it.
    report.levels.push_back({5, 4, 18, true, 42, 46, 310, 21.4166666, 1, 2, 1, 3});
    report.finalLevel = 6;
    report.finalWallet = 310;
    report.analytics = {{"level_start", 1}, {"level_complete", 1}};
    return report;
}

TEST(RunReport, WritesItsFieldsInOrderWithTheLevelsAndAnalyticsCounts) {
    const std::string text = Sample().ToJson();
    // ordered_json keeps keys as they appear in the text. Plain nlohmann::json sorts them, and the
    // order checks below would then say nothing about the writer.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"seed", "wallSeconds", "levels", "final", "analytics"}));
    EXPECT_EQ(json["seed"], 7);
    // Times are written to three decimals: 1.23456 becomes 1.235, and the level's 21.4166666
    // becomes 21.417.
    EXPECT_DOUBLE_EQ(json["wallSeconds"].get<double>(), 1.235);
    // Stops the test before the first level is indexed if the array is empty.
    ASSERT_EQ(json["levels"].size(), 1u);
    const auto& level = json["levels"][0];
    std::vector<std::string> fields;
    for (const auto& item : level.items()) fields.push_back(item.key());
    EXPECT_EQ(fields, (std::vector<std::string>{"level", "slot", "speed", "minigame", "billsAtFinish", "moneyCounted",
                                                "walletAfter", "simSeconds", "upgradesBought", "roomItemsUnlocked",
                                                "housesSold", "adsWatched"}));
    EXPECT_EQ(level["level"], 5);
    EXPECT_EQ(level["slot"], 4);
    EXPECT_EQ(level["speed"], 18);
    EXPECT_EQ(level["minigame"], true);
    EXPECT_EQ(level["billsAtFinish"], 42);
    EXPECT_EQ(level["moneyCounted"], 46);
    EXPECT_EQ(level["walletAfter"], 310);
    EXPECT_DOUBLE_EQ(level["simSeconds"].get<double>(), 21.417);
    EXPECT_EQ(level["upgradesBought"], 1);
    EXPECT_EQ(level["roomItemsUnlocked"], 2);
    EXPECT_EQ(level["housesSold"], 1);
    EXPECT_EQ(level["adsWatched"], 3);
    EXPECT_EQ(json["final"], (nlohmann::ordered_json{{"level", 6}, {"wallet", 310}}));
    EXPECT_EQ(json["analytics"]["level_complete"], 1);
    EXPECT_EQ(json["analytics"]["level_start"], 1);
}

TEST(RunReport, WritesTheFileOrSaysWhyNot) {
    testing_support::TempDir dir;
    const std::string path = (dir.path() / "report.json").string();
    std::string error;
    ASSERT_TRUE(Sample().Write(path, error)) << error;
    std::ifstream in(path);
    std::stringstream text;
    // Takes in the whole file, so a missing end or any extra text breaks the comparison with
    // ToJson.
    text << in.rdbuf();
    EXPECT_EQ(text.str(), Sample().ToJson());

    // Neither parent directory exists, and Write is expected to report that rather than create
    // them.
    const std::string nowhere = (dir.path() / "no" / "such" / "report.json").string();
    EXPECT_FALSE(Sample().Write(nowhere, error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

TEST(RunReport, ProgressLineNamesTheLevelAndWhatItBrought) {
    // The last four counts are left out, as the line does not print them. Seconds are shown to one
    // decimal: 21.4166666 as 21.4, and 31.77 below as 31.8.
    const LevelRecord record{5, 4, 18, true, 42, 46, 310, 21.4166666};
    EXPECT_EQ(autoplay::ProgressLine(record),
              "autoplay: level 5 (slot 4, speed 18, minigame): 42 bills, 46 counted, wallet 310, 21.4 s");
    // Without a minigame the word and its comma disappear from the brackets; a wallet of 0 is
    // still printed.
    const LevelRecord plain{2, 1, 16, false, 66, 66, 0, 31.77};
    EXPECT_EQ(autoplay::ProgressLine(plain), "autoplay: level 2 (slot 1, speed 16): 66 bills, 66 counted, wallet 0, 31.8 s");
}

}  // namespace
