/*
 * Serves remote values from a file, checking the file before each value is read. The getters call
 * Refresh first, which compares the file's stamp with the last one seen and, on a difference,
 * clears or replaces the values. The constructor calls it too, so the first load happens there.
 */
#include "platform/services/FileRemoteConfig.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"

namespace engine {

namespace fs = std::filesystem;

FileRemoteConfig::FileRemoteConfig(fs::path path) : path_(std::move(path)) { Refresh(); }

bool FileRemoteConfig::Refresh() {
    std::error_code ec;
    std::optional<Stamp> now;
    if (fs::is_regular_file(path_, ec)) {
        Stamp s;
        s.time = fs::last_write_time(path_, ec);
        if (!ec) s.size = fs::file_size(path_, ec);
        // A failure in either call leaves now empty, so a file that vanishes in between counts as
        // absent.
        if (!ec) now = s;
    }
    // A file never looked at and a file known to be absent both have an empty stamp_; looked_
    // tells them apart.
    if (looked_ && now == stamp_) return false;
    const bool first = !looked_;
    looked_ = true;
    // Stored before parsing, so a malformed file is warned about once and not parsed again until
    // its stamp changes.
    stamp_ = now;
    if (!now) {
        if (values_.size() > 0 || first) {
            Debug::Log(fmt::format("remote config {}: no file; every value is its built-in default", path_.string()));
        }
        values_.Clear();
        return true;
    }
    std::ifstream in(path_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Debug::LogWarning(fmt::format("remote config {}: not a JSON object; keeping the values read before",
                                      path_.string()));
        return true;
    }
    values_.Replace(std::move(parsed));
    return true;
}

std::string FileRemoteConfig::GetString(std::string_view key, std::string_view fallback) {
    Refresh();
    return values_.GetString(key, fallback);
}

int FileRemoteConfig::GetInt(std::string_view key, int fallback) {
    Refresh();
    return values_.GetInt(key, fallback);
}

float FileRemoteConfig::GetFloat(std::string_view key, float fallback) {
    Refresh();
    return values_.GetFloat(key, fallback);
}

}  // namespace engine
