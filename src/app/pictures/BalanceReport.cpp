/*
 * Turns the per-level figures of autoplay runs into PNG charts, either for one run just played or
 * for saved reports set side by side. Both commands reduce their input to Run values, a legend
 * name plus the JSON list of levels, and hand them to DrawFigures, which draws one chart per entry
 * of kFigures. The report command then saves report.json with the tuning name added, and the
 * compare command reads that file back through ReadRun before it prints a table. Helpers return
 * false and fill an error string, which the command prints with its option's name.
 */
#include "app/pictures/BalanceReport.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/ExitCode.h"
#include "pictures/Chart.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// One figure of the levels and its chart.
struct Figure {
    const char* key;  // in each level of the report
    // Bare file name, joined to the output folder for writing and listed as it stands under
    // "plots" in report.json.
    const char* file;
    const char* title;
    const char* axis;
    bool counts = false;  // a few events per level: bars
};

// The order here is the order of the "plots" list and of the sum rows in the comparison table.
constexpr Figure kFigures[] = {
    {"walletAfter", "wallet-after-level.png", "Wallet after each level", "wallet ($)"},
    {"moneyCounted", "money-counted.png", "Money counted at the finish", "money counted ($)"},
    {"billsAtFinish", "bills-at-finish.png", "Bills in both hands at the finish", "bills"},
    {"upgradesBought", "upgrades-bought.png", "Upgrades bought after each level", "upgrades", true},
    {"roomItemsUnlocked", "room-items-unlocked.png", "Room items unlocked at each level end", "room items", true},
    {"housesSold", "houses-sold.png", "Houses sold after each level", "houses", true},
    {"adsWatched", "ads-watched.png", "Ads watched after each level (rewarded finished + interstitials)", "ads", true},
};

// A run as the charts read it: a name for the legend and its levels.
struct Run {
    std::string name;
    ordered_json levels;
};

// Gives one value per level in level order. A level without the key counts as 0, so the series
// keeps the length of the level list.
std::vector<double> Values(const Run& run, const char* key) {
    std::vector<double> values;
    for (const auto& level : run.levels) values.push_back(level.value(key, 0.0));
    return values;
}

// Stops at the first chart that cannot be written; the PNGs before it stay on disk and their names
// stay in written.
bool DrawFigures(const std::vector<Run>& runs, const fs::path& dir, std::vector<std::string>& written,
                 std::string& error) {
    std::string fontError;
    const pictures::Typefaces fonts = pictures::Typefaces::Open(fontError);
    // Missing fonts are a warning and not a failure, so a machine without them still gets its
    // charts.
    if (!fonts.any()) std::cerr << "billfold: the plots are drawn without text: " << fontError << "\n";
    for (const Figure& figure : kFigures) {
        pictures::ChartDef chart;
        chart.title = figure.title;
        chart.xLabel = "level";
        chart.yLabel = figure.axis;
        chart.counts = figure.counts;
        int first = 1;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            chart.series.push_back({runs[i].name, Values(runs[i], figure.key), pictures::SeriesColor(i)});
            // The first run alone sets where the x axis starts: if its first level is 5, firstX is
            // 5 for the whole chart. With no levels in that run it stays 1.
            if (i == 0 && !runs[i].levels.empty()) first = runs[i].levels.front().value("level", 1);
        }
        chart.firstX = first;
        const pictures::Image image = pictures::DrawChart(chart, fonts);
        const fs::path file = dir / figure.file;
        if (!image.WritePng(file.string(), error)) {
            // format builds the new text before the assignment, so error can be both an argument
            // and the target.
            error = fmt::format("cannot write {}: {}", file.string(), error);
            return false;
        }
        written.push_back(figure.file);
    }
    return true;
}

bool MakeFolder(const fs::path& dir, std::string& error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The second test also covers a path that exists but is no folder.
    if (ec || !fs::is_directory(dir, ec)) {
        error = fmt::format("cannot make the folder {}", dir.string());
        return false;
    }
    return true;
}

// A balance report read back, from its file or the folder that holds it.
bool ReadRun(const std::string& where, Run& run, std::string& error) {
    fs::path path(where);
    std::error_code ec;
    // The error_code form returns false for a missing path instead of throwing; the failed open
    // below then reports it.
    if (fs::is_directory(path, ec)) path /= "report.json";
    std::ifstream in(path);
    if (!in) {
        error = fmt::format("cannot read {}", path.string());
        return false;
    }
    // With exceptions switched off, malformed JSON gives a discarded value, which fails
    // is_object() and ends in the same message as a missing list.
    const ordered_json json = ordered_json::parse(in, nullptr, false);
    if (!json.is_object() || !json.contains("levels") || !json["levels"].is_array()) {
        error = fmt::format("{} is not a run report (no \"levels\" list)", path.string());
        return false;
    }
    run.levels = json["levels"];
    // Without a "tuning" entry the folder's name serves: "runs/a" becomes "runs/a/report.json" and
    // is called "a".
    run.name = json.value("tuning", path.parent_path().filename().string());
    return true;
}

double Total(const Run& run, const char* key) {
    double sum = 0.0;
    for (double v : Values(run, key)) sum += v;
    return sum;
}

// The tuning an autoplay run plays with: the remote configuration file's name, or "default tuning".
std::string TuningName(const AppOptions& options) {
    if (!options.remoteConfigFile) return "default tuning";
    return fs::path(*options.remoteConfigFile).filename().string();
}

bool WriteBalanceFiles(const std::string& dir, const autoplay::RunReport& report, const std::string& tuning,
                       std::string& error) {
    const fs::path folder(dir);
    if (!MakeFolder(folder, error)) return false;
    ordered_json json = report.Json();
    Run run{tuning, json["levels"]};
    std::vector<std::string> plots;
    // The charts come before report.json because the report lists their names; if drawing fails,
    // the report is not written.
    if (!DrawFigures({run}, folder, plots, error)) return false;
    json["tuning"] = tuning;
    json["plots"] = plots;
    return autoplay::WriteTextFile((folder / "report.json").string(), json.dump(2) + "\n", error);
}

}  // namespace

bool WriteBalanceReport(const AppOptions& options, const autoplay::RunReport& report) {
    if (!options.balanceReportDir) return true;
    std::string error;
    if (!WriteBalanceFiles(*options.balanceReportDir, report, TuningName(options), error)) {
        std::cerr << "billfold: --balance-report: " << error << "\n";
        return false;
    }
    std::cerr << "autoplay: balance report written to " << *options.balanceReportDir << "\n";
    return true;
}

int BalanceCompareCommand(const AppOptions& options) {
    std::vector<Run> runs(options.balanceCompare.size());
    std::string error;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (!ReadRun(options.balanceCompare[i], runs[i], error)) {
            std::cerr << "billfold: --balance-compare: " << error << "\n";
            return kExitBadInput;
        }
    }
    // Two runs of one tuning still need names apart in the legend.
    if (runs.size() == 2 && runs[0].name == runs[1].name) {
        runs[0].name += " (1)";
        runs[1].name += " (2)";
    }
    // Without --out the charts go to the current folder.
    const fs::path folder(options.outFile.value_or("."));
    std::vector<std::string> written;
    if (!MakeFolder(folder, error) || !DrawFigures(runs, folder, written, error)) {
        std::cerr << "billfold: --balance-compare: " << error << "\n";
        return kExitRunFailed;
    }
    // 28 and 22 are least widths shared by all rows, which keeps the columns aligned; a longer run
    // name is not cut and pushes the rest of its row to the right.
    std::cout << fmt::format("{:<28}", "over the levels");
    for (const Run& run : runs) std::cout << fmt::format("{:>22}", run.name);
    std::cout << "\n" << fmt::format("{:<28}", "levels");
    for (const Run& run : runs) std::cout << fmt::format("{:>22}", run.levels.size());
    std::cout << "\n" << fmt::format("{:<28}", "wallet after the last");
    for (const Run& run : runs) {
        std::cout << fmt::format("{:>22}", run.levels.empty() ? 0 : run.levels.back().value("walletAfter", 0));
    }
    std::cout << "\n";
    for (const Figure& figure : kFigures) {
        // The wallet is a balance carried from level to level, so adding it up would count the
        // same money again: 100 then 150 is 150 in hand, not 250.
        if (std::string_view(figure.key) == "walletAfter") continue;
        std::cout << fmt::format("{:<28}", std::string("sum of ") + figure.key);
        for (const Run& run : runs) std::cout << fmt::format("{:>22.0f}", Total(run, figure.key));
        std::cout << "\n";
    }
    // This goes to stderr so that stdout holds the table alone.
    std::cerr << fmt::format("balance: {} plots written to {}\n", written.size(), folder.string());
    return kExitDone;
}
