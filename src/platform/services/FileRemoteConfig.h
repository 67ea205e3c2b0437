#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/services/RemoteConfig.h"
#include "platform/services/RemoteValues.h"

namespace engine {

// Remote values from a JSON object file (--remote-config). The file is looked
// at on every read and read again when its time or size changed, so a value
// edited while the game runs is seen at the next read. No file: every read
// gets its default. A file that is not a JSON object is reported as a warning
// and the values read before are kept until it is fixed.
class FileRemoteConfig final : public RemoteConfig {
public:
    explicit FileRemoteConfig(std::filesystem::path path);

    std::string GetString(std::string_view key, std::string_view fallback) override;
    int GetInt(std::string_view key, int fallback) override;
    float GetFloat(std::string_view key, float fallback) override;

    const std::filesystem::path& path() const { return path_; }
    // Reads the file now if it changed; true when it did.
    bool Refresh();

private:
    struct Stamp {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };

    std::filesystem::path path_;
    std::optional<Stamp> stamp_;  // of the file last looked at; none when absent
    bool looked_ = false;
    RemoteValues values_;
};

}  // namespace engine
