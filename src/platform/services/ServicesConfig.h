#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/services/SimulatedAdsSettings.h"

namespace engine {

// The services' configuration supplied with the build
// (assets/config/services.json): the ad mediation app key, the attribution
// token of each milestone level and the simulated ads' tuning.
//   {"mediation": {"appKey": "..."},
//    "attribution": {"levelTokens": {"10": "...", "20": "...", ...}},
//    "ads": {"outcome": "finish", "readyDelay": 1, "rewardedAvailableDelay": 2,
//            "interstitialAvailableDelay": 2, "fullscreenDuration": 5,
//            "network": "...", "precision": "...",
//            "revenue": {"banner": 0.0004, "interstitial": 0.008, "rewarded": 0.0123}}}
struct ServicesConfig {
    std::string mediationAppKey;
    std::map<int, std::string> attributionTokens;  // milestone level -> token
    SimulatedAdsSettings ads;

    // A missing or broken file is logged (naming the file and the field) and
    // what could not be read keeps its default: no key, no tokens.
    static ServicesConfig Load(const std::filesystem::path& file);
    static ServicesConfig FromJson(const nlohmann::json& document, std::string_view where);
    // <asset root>/config/services.json of the current engine.
    static std::filesystem::path DefaultPath();
};

}  // namespace engine
