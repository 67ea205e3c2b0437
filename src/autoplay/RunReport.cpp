/*
 * Turns the records of a bot session into JSON text, a file on disk and a progress line. Json
 * builds the document, ToJson prints it, and Write passes that text to WriteTextFile. The target
 * is replaced only after the temporary file has been written and closed, so a failed write leaves
 * an earlier report in place.
 */
#include "autoplay/RunReport.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace autoplay {

namespace {

// Simulated seconds are sums of fixed frame steps; three decimals keep them
// exact enough and free of float noise in the text.
double Rounded(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

}  // namespace

// The ordered JSON type keeps keys in insertion order, so the order of these statements is the
// order in the file. Analytics names come out sorted because they are stored in a std::map.
nlohmann::ordered_json RunReport::Json() const {
    nlohmann::ordered_json json;
    json["seed"] = seed;
    json["wallSeconds"] = Rounded(wallSeconds);
    // Starting from an explicit array makes a report without levels show [] instead of null; the
    // analytics object below does the same with {}.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const LevelRecord& r : levels) {
        nlohmann::ordered_json entry;
        entry["level"] = r.level;
        entry["slot"] = r.slot;
        entry["speed"] = r.speed;
        entry["minigame"] = r.minigame;
        entry["billsAtFinish"] = r.billsAtFinish;
        entry["moneyCounted"] = r.moneyCounted;
        entry["walletAfter"] = r.walletAfter;
        entry["simSeconds"] = Rounded(r.simSeconds);
        entry["upgradesBought"] = r.upgradesBought;
        entry["roomItemsUnlocked"] = r.roomItemsUnlocked;
        entry["housesSold"] = r.housesSold;
        entry["adsWatched"] = r.adsWatched;
        list.push_back(std::move(entry));
    }
    json["levels"] = std::move(list);
    json["final"] = {{"level", finalLevel}, {"wallet", finalWallet}};
    nlohmann::ordered_json counts = nlohmann::ordered_json::object();
    for (const auto& [name, count] : analytics) counts[name] = count;
    json["analytics"] = std::move(counts);
    return json;
}

std::string RunReport::ToJson() const { return Json().dump(2) + "\n"; }

bool RunReport::Write(const std::string& path, std::string& error) const { return WriteTextFile(path, ToJson(), error); }

bool WriteTextFile(const std::string& path, const std::string& text, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    // The temporary file shares the target's directory, so the rename stays within one file
    // system: "run.json" is first written as "run.json.tmp".
    const fs::path temp = target.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // Directories are not created here, so a missing parent folder ends in this error.
        if (!out) {
            error = fmt::format("cannot write {}", temp.string());
            return false;
        }
        out << text;
        // Closing flushes the buffered text, so a full disk may only show up now. The stream is
        // therefore checked after the close, which also has to come before the rename.
        out.close();
        if (!out) {
            error = fmt::format("cannot write {}", temp.string());
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        // Removing the leftover is best effort, and its outcome does not change the reported
        // error.
        fs::remove(temp, ec);
        error = fmt::format("cannot write {}", target.string());
        return false;
    }
    return true;
}

std::string ProgressLine(const LevelRecord& r) {
    return fmt::format("autoplay: level {} (slot {}, speed {}{}): {} bills, {} counted, wallet {}, {:.1f} s", r.level,
                       r.slot, r.speed, r.minigame ? ", minigame" : "", r.billsAtFinish, r.moneyCounted, r.walletAfter,
                       r.simSeconds);
}

}  // namespace autoplay
