#pragma once
#include <functional>
#include <memory>
#include <stdexcept>

#include "common/pooling/PoolState.h"
#include "common/pooling/RingQueue.h"
#include "platform/core/TypeName.h"

namespace Pooling {

// Like AutoPool, for types made by a factory function set by the caller.
template <class T>
class FactoryPool {
public:
    using Factory = std::function<std::unique_ptr<T>()>;

    static const Factory& FactoryMethod() { return PoolState<FactoryPool, State>().factory; }
    static void SetFactoryMethod(Factory factory) {
        PoolState<FactoryPool, State>().factory = std::move(factory);
    }

    // std::logic_error when the pool is empty and no factory is set.
    static std::unique_ptr<T> Get() {
        State& s = PoolState<FactoryPool, State>();
        if (s.queue.Empty()) {
            if (!s.factory) {
                throw std::logic_error("Pool of type " +
                                       engine::ShortTypeName(engine::TypeName<T>()) +
                                       " has no factory method");
            }
            s.queue.Enqueue(s.factory());
        }
        return s.queue.Dequeue();
    }

    // No duplicate check; an empty pointer is ignored.
    static void Release(std::unique_ptr<T> item) {
        if (item) Queue().Enqueue(std::move(item));
    }

    static RingQueue<std::unique_ptr<T>>& Queue() { return PoolState<FactoryPool, State>().queue; }

private:
    struct State {
        RingQueue<std::unique_ptr<T>> queue{4};
        Factory factory;
    };
};

}  // namespace Pooling
