// The executable's autoplay: the bot plays the shipped game headless and
// reports what happened.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "AppProcess.h"
#include "support/TempDir.h"

namespace {

using apptest::Billfold;
using apptest::ProcessResult;
using apptest::Quoted;
using nlohmann::json;

// One run of the bot in a data folder; the report is read back when written.
struct Autoplay {
    ProcessResult run;
    json report;
};

// The save lives in `dir` under the name `prefs`, so a second call with the same folder and name
// continues the first run's progress, while a new folder starts afresh.
Autoplay Play(const testing_support::TempDir& dir, const std::string& arguments, const std::string& prefs = "prefs.json") {
    const std::string report = (dir.path() / "report.json").string();
    Autoplay play;
    // The bot's progress lines arrive on stderr, so stdout can be dropped without losing what
    // ProgressLines counts.
    play.run = apptest::ShellErrors(Billfold("--headless --autoplay " + arguments + " --prefs " +
                                             Quoted((dir.path() / prefs).string()) + " --data-dir " +
                                             Quoted(dir.path().string()) + " --report " + Quoted(report)));
    std::ifstream in(report);
    // With exceptions off, broken JSON becomes a discarded value, and a missing file leaves the
    // report null. is_object() is false for both, so tests check it before they index.
    if (in) play.report = json::parse(in, nullptr, false);
    return play;
}

// Counts only lines that match the pattern from end to end. The minigame part is optional and the
// wallet may be negative; a change to the printed format brings the count to 0.
int ProgressLines(const std::string& output) {
    static const std::regex line(R"(autoplay: level \d+ \(slot \d+, speed \d+(, minigame)?\): \d+ bills, \d+ counted, wallet -?\d+, [0-9.]+ s)");
    int count = 0;
    std::istringstream in(output);
    for (std::string text; std::getline(in, text);) count += std::regex_match(text, line) ? 1 : 0;
    return count;
}

TEST(Autoplay, FiveLevelsFromAFreshSaveEndWithMoneyInTheWallet) {
    testing_support::TempDir dir;
    const Autoplay play = Play(dir, "--levels 5 --seed 3");
    ASSERT_EQ(play.run.exitCode, 0) << play.run.output;
    ASSERT_TRUE(play.report.is_object()) << play.run.output;
    const json& levels = play.report["levels"];
    // The size has to be asserted before the loop: the report is const here, and indexing a const
    // array past its end is undefined.
    ASSERT_EQ(levels.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const json& level = levels[static_cast<std::size_t>(i)];
        EXPECT_EQ(level["level"], i + 1);
        // Levels count from 1 and slots from 0, so level 1 is slot 0 and level 5 is slot 4.
        EXPECT_EQ(level["slot"], i);
        EXPECT_GT(level["billsAtFinish"].get<int>(), 0);
        EXPECT_GE(level["moneyCounted"].get<int>(), level["billsAtFinish"].get<int>());
        EXPECT_EQ(level["minigame"], i + 1 == 5) << "the minigame comes with level 5";
    }
    // Speeds of levels 1 to 5 in order: the first step comes at level 2 and the next at level 5.
    const std::vector<int> speeds{14, 16, 16, 16, 18};
    for (std::size_t i = 0; i < speeds.size(); ++i) EXPECT_EQ(levels[i]["speed"], speeds[i]);
    // The final level is the next one to play, so five finished levels leave 6.
    EXPECT_EQ(play.report["final"]["level"], 6);
    EXPECT_GT(play.report["final"]["wallet"].get<int>(), 0);
    EXPECT_EQ(play.report["final"]["wallet"], levels[4]["walletAfter"]);
    EXPECT_EQ(play.report["analytics"]["level_complete"], 5);
    EXPECT_EQ(play.report["analytics"]["level_start"], 5);
    EXPECT_EQ(play.report["seed"], 3);
    // The arcade idle walk bought house items with the wallet.
    int purchases = 0;
    // Sums the counts of events named item_..._purchased; rfind with position 0 tests the prefix
    // without searching the rest of the name.
    for (const auto& [name, count] : play.report["analytics"].items()) {
        if (name.rfind("item_", 0) == 0 && name.ends_with("_purchased")) purchases += count.get<int>();
    }
    EXPECT_GT(purchases, 0) << play.report["analytics"].dump();
    EXPECT_EQ(ProgressLines(play.run.output), 5) << play.run.output;
    EXPECT_NE(play.run.output.find("autoplay: report written to "), std::string::npos);
}

TEST(Autoplay, TheSameSeedGivesTheSameReportApartFromTheWallClock) {
    // Separate folders keep the second run from continuing the first one's save, which would start
    // it at level 3.
    testing_support::TempDir first, second;
    Autoplay a = Play(first, "--levels 2 --seed 11");
    Autoplay b = Play(second, "--levels 2 --seed 11");
    ASSERT_EQ(a.run.exitCode, 0) << a.run.output;
    ASSERT_EQ(b.run.exitCode, 0) << b.run.output;
    ASSERT_TRUE(a.report.is_object() && b.report.is_object());
    EXPECT_GT(a.report["wallSeconds"].get<double>(), 0.0);
    // Real elapsed time differs between runs, so it is removed from both reports before they are
    // compared whole. Any other field that depends on the clock or the folder would fail the
    // comparison.
    a.report.erase("wallSeconds");
    b.report.erase("wallSeconds");
    EXPECT_EQ(a.report, b.report);
    EXPECT_EQ(a.report["levels"].size(), 2u);
}

TEST(Autoplay, StartLevel41PlaysTheSecondSlotAtTheTopSpeed) {
    testing_support::TempDir dir;
    const Autoplay play = Play(dir, "--levels 1 --start-level 41");
    ASSERT_EQ(play.run.exitCode, 0) << play.run.output;
    ASSERT_EQ(play.report["levels"].size(), 1u);
    const json& level = play.report["levels"][0];
    EXPECT_EQ(level["level"], 41);
    // Slots count from 0, so 1 is the second slot.
    EXPECT_EQ(level["slot"], 1);
    EXPECT_EQ(level["speed"], 22);
    EXPECT_EQ(play.report["final"]["level"], 42);
}

TEST(Autoplay, ASecondRunOnTheSameSaveStartsAtTheLevelAfterTheFirstRunsLast) {
    testing_support::TempDir dir;
    const Autoplay first = Play(dir, "--levels 1");
    ASSERT_EQ(first.run.exitCode, 0) << first.run.output;
    ASSERT_EQ(first.report["levels"].size(), 1u);
    // Same folder and so the same prefs file: the first run played level 1, this one plays level 2
    // and ends with level 3 next.
    const Autoplay second = Play(dir, "--levels 1");
    ASSERT_EQ(second.run.exitCode, 0) << second.run.output;
    ASSERT_EQ(second.report["levels"].size(), 1u);
    EXPECT_EQ(first.report["levels"][0]["level"], 1);
    EXPECT_EQ(second.report["levels"][0]["level"], 2);
    EXPECT_EQ(second.report["final"]["level"], 3);
    EXPECT_EQ(second.report["analytics"]["level_complete"], 1) << "each run counts its own calls";
}

TEST(Autoplay, RunsThatCannotFinishExitOneAndSayWhy) {
    testing_support::TempDir dir;
    // Two simulated seconds are too short for a level, so the run gives up; no level is listed and
    // the save stays at level 1.
    const Autoplay late = Play(dir, "--levels 1 --max-sim-seconds 2");
    EXPECT_EQ(late.run.exitCode, 1) << late.run.output;
    EXPECT_NE(late.run.output.find("billfold: level 1 did not end within 2 simulated seconds"), std::string::npos)
        << late.run.output;
    ASSERT_TRUE(late.report.is_object()) << "the report still says what happened";
    EXPECT_TRUE(late.report["levels"].empty());
    EXPECT_EQ(late.report["final"]["level"], 1);

    const ProcessResult unwritable = apptest::ShellErrors(Billfold(
        "--headless --autoplay --levels 1 --max-sim-seconds 2 --report /no/such/folder/report.json --prefs " +
        Quoted((dir.path() / "other.json").string()) + " --data-dir " + Quoted(dir.path().string())));
    // The time limit alone also gives exit code 1, so the message below is what shows that the
    // report could not be written.
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.output.find("billfold: --report: cannot write"), std::string::npos) << unwritable.output;
}

}  // namespace
