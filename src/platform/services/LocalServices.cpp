/*
 * Picks the folder of the event log and plugs a set of local backends into the current
 * ServicesSystem. One JsonLinesEventLog is shared by the system itself and by the analytics, crash
 * reporting, social, attribution and ads backends, so their events meet in one file. The ads
 * settings are read through the system's configuration, so a configuration set by hand has to be
 * in place before the install.
 */
#include "platform/services/LocalServices.h"

#include "platform/core/UserDataDirectory.h"

#include <cstdlib>
#include <memory>
#include <system_error>

#include <unistd.h>

#include <fmt/format.h>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/services/FileRemoteConfig.h"
#include "platform/services/JsonLinesEventLog.h"
#include "platform/services/LocalAnalyticsPlatform.h"
#include "platform/services/LocalAttribution.h"
#include "platform/services/LocalCrashReporting.h"
#include "platform/services/LocalSocialPlatform.h"
#include "platform/services/RemoteConfigTable.h"
#include "platform/services/ServicesSystem.h"
#include "platform/services/SimulatedAdsPlatform.h"

namespace engine {

namespace fs = std::filesystem;

fs::path ResolveDataDirectory(const std::optional<std::string>& dataDir) {
    // An empty string counts as not given.
    if (dataDir && !dataDir->empty()) return fs::path(*dataDir);
    return UserDataDirectory();
}

fs::path EventLogPath(const fs::path& dataDir) { return dataDir / "events.jsonl"; }

void InstallLocalServices(const LocalServicesOptions& options) {
    fs::path dataDir = options.dataDir;
    if (dataDir.empty()) dataDir = Application::persistentDataPath();
    if (dataDir.empty()) dataDir = ResolveDataDirectory(std::nullopt);

    ServicesSystem& services = ServicesSystem::Current();
    auto log = std::make_shared<JsonLinesEventLog>(EventLogPath(dataDir));
    services.UseEventSink(log);

    if (options.remoteConfigFile) {
        services.UseRemoteConfig(std::make_shared<FileRemoteConfig>(*options.remoteConfigFile));
    } else {
        services.UseRemoteConfig(std::make_shared<RemoteConfigTable>());
    }

    services.UseAnalytics(std::make_shared<LocalAnalyticsPlatform>(log));
    // The service depends on being able to write its log.
    services.UseCrashReporting(std::make_shared<LocalCrashReporting>(log, [dataDir] {
        // dataDir is captured by value, so the check can still run after InstallLocalServices has
        // returned.
        std::error_code ec;
        // A folder that already exists is no error; ec is set only when it cannot be created.
        fs::create_directories(dataDir, ec);
        if (ec) return DependencyStatus::UnavailableMissing;
        return ::access(dataDir.c_str(), W_OK) == 0 ? DependencyStatus::Available
                                                    : DependencyStatus::UnavailablePermission;
    }));
    services.UseSocial(std::make_shared<LocalSocialPlatform>(log));
    services.UseAttribution(std::make_shared<LocalAttribution>(log));

    // A copy, so the command line's outcome applies to this backend only and leaves the stored
    // configuration unchanged.
    SimulatedAdsSettings ads = services.config().ads;
    if (options.adsOutcome) ads.outcome = *options.adsOutcome;
    services.UseAds(std::make_shared<SimulatedAdsPlatform>(ads, log));
    Debug::Log(fmt::format("services: events to {}, ads outcome {}", log->path().string(), AdOutcomeName(ads.outcome)));
}

}  // namespace engine
