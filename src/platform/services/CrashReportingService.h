#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// Outcome of the analytics and crash-reporting service's dependency check;
// only Available (0) lets the service start.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableOther = 5,
};

const char* DependencyStatusName(DependencyStatus status);

// The analytics and crash-reporting service. The dependency check runs on a
// worker thread and calls its continuation there; SetAnalyticsCollectionEnabled
// and DefaultApp may be called from that thread. LogEvent is main thread only.
class CrashReportingService {
public:
    using Value = std::variant<std::string, double>;
    using Parameter = std::pair<std::string, Value>;

    virtual ~CrashReportingService() = default;

    // The continuation runs once, on a worker thread the service joins before
    // it is destroyed.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    // Obtains the default application object, which starts the service.
    virtual void DefaultApp() = 0;
    virtual void LogEvent(std::string_view name, const std::vector<Parameter>& parameters) = 0;
};

}  // namespace engine
