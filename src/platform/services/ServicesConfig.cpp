/*
 * Turns the services' JSON file into a ServicesConfig, one field at a time. Load handles the file
 * and the syntax, then FromJson walks the sections: Section finds a nested object and Read copies
 * one field over its default. A field of the wrong kind is logged and skipped, which leaves the
 * others in force. An unreadable file, or one that is not a JSON object, gives a default
 * configuration.
 */
#include "platform/services/ServicesConfig.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/data/AssetDatabase.h"

namespace engine {

namespace {

using json = nlohmann::json;

bool LowercaseAlnum(const std::string& s, std::size_t length) {
    if (s.size() != length) return false;
    for (char c : s) {
        // islower and isdigit are undefined for negative values other than EOF, so a char with its
        // high bit set has to be cast first.
        if (!std::islower(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// Reads document[field] when present and of the right kind; a wrong kind is logged.
template <class T>
void Read(const json& object, const char* field, T& out, std::string_view where, std::string_view path) {
    auto it = object.find(field);
    // A missing field is no error: out keeps the default it came with, and nothing is logged.
    if (it == object.end()) return;
    const bool fits = std::is_same_v<T, std::string> ? it->is_string() : it->is_number();
    if (!fits) {
        Debug::LogWarning(fmt::format("{}: {}.{}: expected a {}", where, path, field,
                                      std::is_same_v<T, std::string> ? "string" : "number"));
        return;
    }
    // A JSON number is converted to the field's type, so "fullscreenDuration": 5 reads as 5.0.
    out = it->get<T>();
}

const json* Section(const json& document, const char* name, std::string_view where) {
    auto it = document.find(name);
    if (it == document.end()) return nullptr;
    if (!it->is_object()) {
        Debug::LogWarning(fmt::format("{}: {}: expected an object", where, name));
        return nullptr;
    }
    // The pointer leads into document, so it is valid only while document lives unchanged.
    return &*it;
}

}  // namespace

std::filesystem::path ServicesConfig::DefaultPath() {
    return AssetDatabase::Current().root() / "config" / "services.json";
}

ServicesConfig ServicesConfig::Load(const std::filesystem::path& file) {
    const std::string where = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogError(fmt::format("{}: cannot read the services configuration; ads and attribution stay off", where));
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a syntax error gives a discarded value, which the next test
    // catches.
    json document = json::parse(text.str(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Debug::LogError(fmt::format("{}: not a JSON object; ads and attribution stay off", where));
        return {};
    }
    return FromJson(document, where);
}

ServicesConfig ServicesConfig::FromJson(const json& document, std::string_view where) {
    ServicesConfig config;
    if (const json* mediation = Section(document, "mediation", where)) {
        Read(*mediation, "appKey", config.mediationAppKey, where, "mediation");
        // A key of the wrong form is kept despite the warning, and an absent one draws no warning.
        if (!config.mediationAppKey.empty() && !LowercaseAlnum(config.mediationAppKey, 9)) {
            Debug::LogWarning(fmt::format("{}: mediation.appKey: expected 9 lowercase letters or digits", where));
        }
    }
    if (const json* attribution = Section(document, "attribution", where)) {
        if (const json* tokens = Section(*attribution, "levelTokens", where)) {
            for (const auto& [levelText, token] : tokens->items()) {
                int level = 0;
                auto [ptr, ec] = std::from_chars(levelText.data(), levelText.data() + levelText.size(), level);
                // Text such as "10a" parses as 10 but leaves ptr short of the end, so the entry is
                // skipped.
                if (ec != std::errc() || ptr != levelText.data() + levelText.size() || !token.is_string()) {
                    Debug::LogWarning(fmt::format("{}: attribution.levelTokens.{}: expected a level number and a token string",
                                                  where, levelText));
                    continue;
                }
                const std::string value = token.get<std::string>();
                if (!LowercaseAlnum(value, 6)) {
                    Debug::LogWarning(fmt::format("{}: attribution.levelTokens.{}: expected 6 lowercase letters or digits",
                                                  where, levelText));
                }
                // A token that drew the format warning is stored all the same. "010" and "10" both
                // name level 10; json walks its keys in sorted order, so the token of "10" wins.
                config.attributionTokens[level] = value;
            }
        }
    }
    if (const json* ads = Section(document, "ads", where)) {
        SimulatedAdsSettings& s = config.ads;
        // Read as text first, because the setting itself is an enum; an unknown name leaves the
        // default outcome in place.
        std::string outcome;
        Read(*ads, "outcome", outcome, where, "ads");
        if (!outcome.empty()) {
            if (auto parsed = ParseAdOutcome(outcome)) {
                s.outcome = *parsed;
            } else {
                Debug::LogWarning(fmt::format("{}: ads.outcome: \"{}\" is not finish, skip, fail or none", where, outcome));
            }
        }
        Read(*ads, "readyDelay", s.readyDelay, where, "ads");
        Read(*ads, "rewardedAvailableDelay", s.rewardedAvailableDelay, where, "ads");
        Read(*ads, "interstitialAvailableDelay", s.interstitialAvailableDelay, where, "ads");
        Read(*ads, "fullscreenDuration", s.fullscreenDuration, where, "ads");
        Read(*ads, "network", s.network, where, "ads");
        Read(*ads, "precision", s.precision, where, "ads");
        if (const json* revenue = Section(*ads, "revenue", where)) {
            Read(*revenue, "banner", s.bannerRevenue, where, "ads.revenue");
            Read(*revenue, "interstitial", s.interstitialRevenue, where, "ads.revenue");
            Read(*revenue, "rewarded", s.rewardedRevenue, where, "ads.revenue");
        }
    }
    return config;
}

}  // namespace engine
