#pragma once
#include <memory>

#include "common/pooling/PoolState.h"
#include "common/pooling/RingQueue.h"

namespace Pooling {

// Reusable plain objects of T, made with T's default constructor when the
// pool runs dry. The pool owns what is queued; the caller owns an object from
// Get until it hands it back with Release. Objects come back as they were
// released (no reset).
template <class T>
class AutoPool {
public:
    static std::unique_ptr<T> Get() {
        auto& queue = Queue();
        if (queue.Empty()) queue.Enqueue(std::make_unique<T>());
        return queue.Dequeue();
    }

    // No duplicate check; an empty pointer is ignored.
    static void Release(std::unique_ptr<T> item) {
        if (item) Queue().Enqueue(std::move(item));
    }

    static RingQueue<std::unique_ptr<T>>& Queue() { return PoolState<AutoPool, State>().queue; }

private:
    struct State {
        RingQueue<std::unique_ptr<T>> queue{4};
    };
};

}  // namespace Pooling
