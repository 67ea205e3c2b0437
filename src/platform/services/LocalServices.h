#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/services/AdOutcome.h"

namespace engine {

// What the command line chose for the services.
struct LocalServicesOptions {
    // Folder of the event log; empty: Application::persistentDataPath(), else
    // ResolveDataDirectory(std::nullopt).
    std::filesystem::path dataDir;
    // --remote-config FILE; none: no remote values (every read gets its default).
    std::optional<std::filesystem::path> remoteConfigFile;
    // --ads; none: the services configuration's outcome.
    std::optional<AdOutcome> adsOutcome;
};

// --data-dir when given, else $XDG_DATA_HOME/billfold (an absolute
// XDG_DATA_HOME only), else ~/.local/share/billfold.
std::filesystem::path ResolveDataDirectory(const std::optional<std::string>& dataDir);

// The event log file in a data folder: <dir>/events.jsonl.
std::filesystem::path EventLogPath(const std::filesystem::path& dataDir);

// Gives the current engine the game's local backends: events appended to
// <data dir>/events.jsonl (analytics, crash reporting, social, attribution and
// ads), remote values from the file, the simulated ads with the services
// configuration's tuning and the chosen outcome. Haptics stay as they are (the
// window front end installs a device backend where there is one).
void InstallLocalServices(const LocalServicesOptions& options);

}  // namespace engine
