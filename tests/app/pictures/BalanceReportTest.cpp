// --balance-report and --balance-compare: the run report's figures as JSON and plots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "../AppProcess.h"
#include "support/TempDir.h"

namespace {

using apptest::Billfold;
using apptest::Quoted;
using nlohmann::json;
namespace fs = std::filesystem;

// Neither failure throws: a file that won't open gives a null value and malformed JSON a discarded
// one, because exceptions are switched off in the parse call. Callers tell both from a real report
// with is_object().
json Read(const fs::path& path) {
    std::ifstream in(path);
    return in ? json::parse(in, nullptr, false) : json();
}

// PNG signature and the picture's size from its header.
bool IsPng(const fs::path& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    // A file shorter than 24 bytes fails here and leaves width and height as the caller set them,
    // so callers start them at 0.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    if (head[0] != 0x89 || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return false;
    // PNG stores both sizes as big-endian 32-bit numbers right after the IHDR tag, width at byte
    // 16 and height at 20. A width of 960 is the bytes 0, 0, 3, 192: 3 * 256 + 192.
    width = (head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19];
    height = (head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23];
    return true;
}

TEST(BalanceReport, ItsJsonIsTheAutoplayReportOfTheSameRunAndEveryFigureHasItsPlot) {
    testing_support::TempDir dir;
    const fs::path report = dir / "report.json", balance = dir / "balance";
    // One run writes both reports, so they can be compared exactly. Preferences and data stay in
    // the temporary folder, which gives the run a fresh save.
    const auto run = apptest::ShellErrors(Billfold(
        "--headless --autoplay --levels 2 --seed 5 --prefs " + Quoted((dir / "prefs.json").string()) + " --data-dir " +
        Quoted(dir.path().string()) + " --report " + Quoted(report.string()) + " --balance-report " +
        Quoted(balance.string())));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    json autoplay = Read(report);
    json figures = Read(balance / "report.json");
    ASSERT_TRUE(autoplay.is_object() && figures.is_object()) << run.output;

    EXPECT_EQ(figures["tuning"], "default tuning");
    // Copied before the erase below removes it. The equality check is exact, so any further key
    // that only the balance report has must be erased here too.
    const json plots = figures["plots"];
    figures.erase("tuning");
    figures.erase("plots");
    EXPECT_EQ(figures, autoplay) << "everything else is the run report itself";

    // The per-level meta figures stand in both, with a count each.
    ASSERT_EQ(autoplay["levels"].size(), 2u);
    for (const char* key : {"upgradesBought", "roomItemsUnlocked", "housesSold", "adsWatched"}) {
        // A missing key reads as -1 and fails, while a real count of 0 passes.
        for (const json& level : autoplay["levels"]) EXPECT_GE(level.value(key, -1), 0) << key;
    }
    int upgrades = 0;
    for (const json& level : autoplay["levels"]) upgrades += level["upgradesBought"].get<int>();
    // Catches running totals reported as per-level counts: with 3 upgrades in all, levels saying 2
    // and 3 would add up to 5.
    EXPECT_LE(upgrades, autoplay["analytics"].value("inc_increased", 0)) << "an upgrade counts once, at the level it followed";

    const std::vector<std::string> expected{"wallet-after-level.png", "money-counted.png",   "bills-at-finish.png",
                                            "upgrades-bought.png",    "room-items-unlocked.png", "houses-sold.png",
                                            "ads-watched.png"};
    // JSON arrays compare in order, so the list must match in sequence as well as in names.
    EXPECT_EQ(plots, json(expected));
    for (const std::string& name : expected) {
        int width = 0, height = 0;
        EXPECT_TRUE(IsPng(balance / name, width, height)) << name;
        EXPECT_EQ(width, 960) << name;
        EXPECT_EQ(height, 540) << name;
    }

    // Two runs compared: the same plots with both in them, and their totals side by side.
    const fs::path both = dir / "both";
    // The first run is given as its folder and the second as the report.json inside it, so both
    // accepted forms are covered with the same data.
    const auto compare = apptest::Shell(Billfold("--balance-compare " + Quoted(balance.string()) + " " +
                                                 Quoted((balance / "report.json").string()) + " --out " +
                                                 Quoted(both.string())));
    ASSERT_EQ(compare.exitCode, 0) << compare.output;
    for (const std::string& name : expected) EXPECT_TRUE(fs::exists(both / name)) << name;
    // Both runs carry the same tuning name, so a number after it tells them apart.
    EXPECT_NE(compare.output.find("default tuning (1)"), std::string::npos) << compare.output;
    EXPECT_NE(compare.output.find("default tuning (2)"), std::string::npos) << compare.output;
    const int wallet = autoplay["final"]["wallet"];
    EXPECT_NE(compare.output.find("wallet after the last"), std::string::npos) << compare.output;
    EXPECT_NE(compare.output.find(std::to_string(wallet)), std::string::npos) << compare.output;
}

TEST(BalanceReport, ComparingSaysWhatItCannotReadOrWrite) {
    testing_support::TempDir dir;
    // Valid JSON without "levels", so it gets past reading and is refused for its content.
    const fs::path notReport = dir.Write("other.json", R"({"seed": 1})");
    struct Case {
        std::string arguments;
        int exitCode;
        std::string says;
    };
    // A plain file used as a parent folder below, so creating "sub" under it has to fail.
    const fs::path file = dir.Write("plain-file", "x");
    // A small report that loads, which leaves the other argument as the cause of each failure.
    dir.Write("run/report.json", R"({"levels": [{"level": 1, "walletAfter": 5}]})");
    const std::string run = Quoted((dir / "run").string());
    // Bad input exits with 2, an output folder that can't be made with 1.
    const Case cases[] = {
        {"--balance-compare " + run + " " + Quoted((dir / "missing").string()) + " --out " + Quoted((dir / "o").string()),
         2, "cannot read"},
        {"--balance-compare " + run + " " + Quoted(notReport.string()) + " --out " + Quoted((dir / "o").string()), 2,
         "is not a run report"},
        {"--balance-compare " + run + " " + run + " --out " + Quoted((file / "sub").string()), 1,
         "cannot make the folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const auto result = apptest::ShellErrors(Billfold(c.arguments));
        EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
        EXPECT_NE(result.output.find(c.says), std::string::npos) << result.output;
    }
}

}  // namespace
