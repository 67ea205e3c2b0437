/*
 * Runs dependency checks on worker threads and writes events to the sink while collection is on.
 * Each check gets its own thread, kept in workers_ under a mutex until WaitForDependencyChecks
 * joins it. The continuation runs on that same thread, after the probe.
 */
#include "platform/services/LocalCrashReporting.h"

#include <string>
#include <utility>

#include "platform/core/Debug.h"

namespace engine {

LocalCrashReporting::LocalCrashReporting(std::shared_ptr<EventSink> sink, Probe probe)
    : sink_(std::move(sink)), probe_(std::move(probe)) {}

// Destroying a std::thread that is still joinable ends the program, so the workers are joined
// before the members go.
LocalCrashReporting::~LocalCrashReporting() { WaitForDependencyChecks(); }

void LocalCrashReporting::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    std::lock_guard lock(workersMutex_);
    // The probe is copied so the worker touches nothing of the caller's thread.
    workers_.emplace_back([probe = probe_, continuation = std::move(continuation)] {
        DependencyStatus status = DependencyStatus::Available;
        try {
            // Without a probe the status stays Available.
            if (probe) status = probe();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("dependency check failed: ") + e.what());
            status = DependencyStatus::UnavailableOther;
        }
        if (!continuation) return;
        try {
            // Guarded because an exception that leaves a thread's function ends the program.
            continuation(status);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("dependency check continuation failed: ") + e.what());
        } catch (...) {
            Debug::LogError("dependency check continuation failed");
        }
    });
}

void LocalCrashReporting::WaitForDependencyChecks() {
    std::vector<std::thread> running;
    {
        std::lock_guard lock(workersMutex_);
        // Joining happens outside the lock: a continuation that starts another check needs this
        // mutex, and joining it while holding the lock would deadlock.
        running.swap(workers_);
    }
    for (std::thread& t : running) {
        if (t.joinable()) t.join();
    }
}

void LocalCrashReporting::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    // Atomic because a worker's continuation may switch collection while the main thread logs.
    if (!collection_.load()) {
        ++dropped_;
        return;
    }
    EventRecord record = EventRecord::Now(kService, std::string(name));
    for (const auto& [key, value] : parameters) {
        std::visit([&, &k = key](const auto& v) { record.params[k] = v; }, value);
    }
    sink_->Write(record);
}

}  // namespace engine
