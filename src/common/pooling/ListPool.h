#pragma once
#include <utility>
#include <vector>

#include "common/pooling/PoolState.h"
#include "common/pooling/RingQueue.h"

namespace Pooling {

// Reusable lists of T. A list handed back keeps its storage, so a caller that
// gets, fills and releases a list every frame allocates only the first time.
template <class T>
class ListPool {
public:
    static std::vector<T> Get() {
        auto& queue = Queue();
        if (queue.Empty()) queue.Enqueue(std::vector<T>{});
        return queue.Dequeue();
    }

    // Emptied here, so the next Get hands out an empty list.
    static void Release(std::vector<T>&& list) {
        list.clear();
        Queue().Enqueue(std::move(list));
    }

    static RingQueue<std::vector<T>>& Queue() { return PoolState<ListPool, State>().queue; }

private:
    struct State {
        RingQueue<std::vector<T>> queue{4};
    };
};

}  // namespace Pooling
