#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/services/CrashReportingService.h"
#include "platform/services/EventSink.h"

namespace engine {

// Records the service's events to the event log as service "crash_reporting"
// while collection is on (it is on from the start, as the real service's is).
// The dependency check is a probe given at construction (by default: always
// available); for the file log it checks that the log's folder is writable.
class LocalCrashReporting final : public CrashReportingService {
public:
    static constexpr const char* kService = "crash_reporting";
    using Probe = std::function<DependencyStatus()>;

    explicit LocalCrashReporting(std::shared_ptr<EventSink> sink, Probe probe = {});
    ~LocalCrashReporting() override;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override { collection_.store(enabled); }
    void DefaultApp() override { appStarted_.store(true); }
    void LogEvent(std::string_view name, const std::vector<Parameter>& parameters) override;

    bool collectionEnabled() const { return collection_.load(); }
    bool appStarted() const { return appStarted_.load(); }
    int droppedEvents() const { return dropped_; }
    // Blocks until every dependency check started so far has run its continuation.
    void WaitForDependencyChecks();

private:
    std::shared_ptr<EventSink> sink_;
    Probe probe_;
    std::atomic<bool> collection_{true};
    std::atomic<bool> appStarted_{false};
    int dropped_ = 0;
    std::mutex workersMutex_;
    std::vector<std::thread> workers_;
};

}  // namespace engine
