#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "replay/Recording.h"

namespace replay {

// A folder of a replay's own under the system temp folder, holding the
// recording's start prefs and remote values as files: the game boots from them
// the way it boots from the player's, and the player's own prefs file and
// event log are never touched. Removed with everything in it.
class Sandbox {
public:
    Sandbox() = default;
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    // False, with one line saying why, when the folder or a file cannot be made.
    bool Create(const Recording& recording, std::string& error);

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path prefsFile() const { return folder_ / "prefs.json"; }
    // None when the recording had no remote values.
    const std::optional<std::filesystem::path>& remoteConfigFile() const { return remote_; }
    std::filesystem::path dataDir() const { return folder_ / "data"; }

private:
    std::filesystem::path folder_;
    std::optional<std::filesystem::path> remote_;
};

}  // namespace replay
