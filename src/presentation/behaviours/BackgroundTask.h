#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <utility>

namespace Ambergrid::Threading {

class BackgroundTaskFactory;

// A job running on a worker thread. The job reports Progress and watches
// Aborted; the flags are atomic so the main thread can poll them.
class BackgroundTask {
public:
    using Action = std::function<void()>;

    explicit BackgroundTask(Action completed) : onCompleted(std::move(completed)) {}
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    // Set once the job and its completion action have run (or the job threw).
    bool IsCompleted() const { return completed_.load(std::memory_order_acquire); }
    bool Aborted() const { return aborted_.load(std::memory_order_acquire); }
    float Progress() const { return progress_.load(std::memory_order_relaxed); }
    void SetProgress(float value) { progress_.store(value, std::memory_order_relaxed); }
    // What the job threw, readable once IsCompleted; empty when it did not.
    const std::string& error() const { return error_; }

    // Runs on the worker thread after the job; never run when the job throws.
    const Action onCompleted;

private:
    friend class BackgroundTaskFactory;
    std::atomic<bool> completed_{false};
    std::atomic<bool> aborted_{false};
    std::atomic<float> progress_{0.0f};
    std::string error_;
};

}  // namespace Ambergrid::Threading
