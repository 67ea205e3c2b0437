#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace autoplay {

// What happened to one level the bot played.
struct LevelRecord {
    int level = 0;           // the level counter when it was played
    int slot = 0;            // 0-based index into the level containers
    int speed = 0;           // the tier speed of the run
    bool minigame = false;   // the level ended with the money-drop minigame
    int billsAtFinish = 0;   // bills in both hands when the run ended
    int moneyCounted = 0;    // the money counted at the finish, income bonus included
    int walletAfter = 0;     // the wallet when the next level began
    double simSeconds = 0.0; // simulated time from the level's load to the next one
    // What the player did with the level's money, from its finish to the next
    // level's start (the meta screens' analytics name the won level):
    int upgradesBought = 0;     // "inc_increased"
    int roomItemsUnlocked = 0;  // room items whose unlock was stored
    int housesSold = 0;         // "sell_price" and "sell_rw"
    int adsWatched = 0;         // rewarded videos finished ("rw_success") and interstitials shown ("inter_shown")
};

// The run report: the seed, the levels in play order, where the player
// stands at the end, and every analytics call by name.
struct RunReport {
    std::uint32_t seed = 0;
    double wallSeconds = 0.0;
    std::vector<LevelRecord> levels;
    int finalLevel = 0;
    int finalWallet = 0;
    std::map<std::string, int, std::less<>> analytics;

    // {"seed": S, "wallSeconds": W, "levels": [...], "final": {...}, "analytics": {...}}
    nlohmann::ordered_json Json() const;
    // Json() as the text the report files hold.
    std::string ToJson() const;
    // Writes the JSON to `path` through a temporary file; false when it cannot.
    bool Write(const std::string& path, std::string& error) const;
};

// Writes `text` to `path` through a temporary file beside it, so a reader
// never sees half a file; false with the reason in `error` when it cannot.
bool WriteTextFile(const std::string& path, const std::string& text, std::string& error);

// The stderr line of a played level, e.g.
// "autoplay: level 5 (slot 4, speed 18, minigame): 42 bills, 46 counted, wallet 310, 21.4 s".
std::string ProgressLine(const LevelRecord& record);

}  // namespace autoplay
