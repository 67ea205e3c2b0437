#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "presentation/behaviours/BackgroundTask.h"

namespace Ambergrid::Threading {

// Starts jobs on worker threads. The task list is not locked: start and
// abort from the main thread only (enforced: another thread gets a
// std::logic_error). Finished tasks stay listed until aborted or until the
// engine shuts down.
class BackgroundTaskFactory {
public:
    using Job = std::function<void(BackgroundTask&)>;

    BackgroundTaskFactory() = delete;

    // Returns at once; the worker runs job(task), then onCompleted.
    static std::shared_ptr<BackgroundTask> Start(Job job, BackgroundTask::Action onCompleted = {});
    // Asks the job to stop (Aborted) and drops the task from the list.
    static void Abort(const std::shared_ptr<BackgroundTask>& task);
    static const std::vector<std::shared_ptr<BackgroundTask>>& tasks();
};

}  // namespace Ambergrid::Threading
