/*
 * Start lists a shared task and hands a copy to a detached thread, which runs the job and its
 * completion action, then publishes the outcome through the completed flag. Abort raises a flag
 * and drops the list entry without waiting, so a job that does not poll Aborted runs on to its
 * end, completion action included. The list and its owning thread live in one static state.
 */
#include "presentation/behaviours/BackgroundTaskFactory.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <thread>

#include "platform/core/Engine.h"

namespace Ambergrid::Threading {

namespace {

struct State {
    std::vector<std::shared_ptr<BackgroundTask>> tasks;
    // The thread that first used the factory: the engine's main thread.
    std::optional<std::thread::id> owner;
};

State& state() {
    static State s = [] {
        // The reset assigns a fresh State, which clears owner as well, so the next thread to call
        // Start or Abort becomes the owner.
        engine::RegisterStaticReset([] { state() = State{}; });
        return State{};
    }();
    return s;
}

void RequireOwnerThread(const char* operation) {
    State& s = state();
    const auto self = std::this_thread::get_id();
    if (!s.owner) s.owner = self;
    if (*s.owner != self) {
        throw std::logic_error(std::string("BackgroundTaskFactory::") + operation +
                               " must be called from the main thread");
    }
}

}  // namespace

std::shared_ptr<BackgroundTask> BackgroundTaskFactory::Start(Job job,
                                                             BackgroundTask::Action onCompleted) {
    RequireOwnerThread("Start");
    auto task = std::make_shared<BackgroundTask>(std::move(onCompleted));
    state().tasks.push_back(task);
    // The worker holds its own share of the task, so it outlives the list entry.
    std::thread([task, work = std::move(job)] {
        try {
            if (work) work(*task);
            if (task->onCompleted) task->onCompleted();
        } catch (const std::exception& e) {
            task->error_ = e.what();
        } catch (...) {
            task->error_ = "unknown exception";
        }
        // This comes last: the release store pairs with the acquire in IsCompleted, so a thread
        // that sees true also sees the finished error_.
        task->completed_.store(true, std::memory_order_release);
    }).detach();
    return task;
}

void BackgroundTaskFactory::Abort(const std::shared_ptr<BackgroundTask>& task) {
    RequireOwnerThread("Abort");
    if (!task) return;
    task->aborted_.store(true, std::memory_order_release);
    auto& list = state().tasks;
    list.erase(std::remove(list.begin(), list.end(), task), list.end());
}

const std::vector<std::shared_ptr<BackgroundTask>>& BackgroundTaskFactory::tasks() {
    return state().tasks;
}

}  // namespace Ambergrid::Threading
