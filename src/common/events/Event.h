#pragma once
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "common/events/EventResult.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeName.h"

namespace Events {

// Base of every event sent on the bus.
class Event {
public:
    virtual ~Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Left for the sender by the listeners.
    EventResult result = EventResult::None;
    // Whatever object the sender or a listener wants to point at.
    engine::Ref<engine::Object> target;

    bool IsConsumed() const { return consumed_; }
    // No listener after the current one receives the event.
    void Consume() { consumed_ = true; }

    // Hands the event back to its owner (its class's pool for pooled events).
    virtual void Dispose() {}

protected:
    Event() = default;
    void ClearState() {
        result = EventResult::None;
        target.Reset();
        consumed_ = false;
    }

private:
    bool consumed_ = false;
};

// An event class T (deriving TypedEvent<T>) with a pool of idle objects of its
// own, so sends allocate nothing once the pool holds an event.
template <class T>
class TypedEvent : public Event {
public:
    // More live objects than this means events are kept out of the pool or
    // sends nest deeply; each further creation is logged.
    static constexpr int PoolSizeWarningThreshold = 3;

    // A fresh event from the pool; give it back with Dispose() once sent.
    static T* Get() { return GetPooledInternal(); }

    // Back onto the pool. Not checked against double disposal: dispose once per Get.
    void Dispose() override { Return(static_cast<T*>(this)); }

    static int createdObjectCount() { return Pool().createdObjectCount; }
    static int idleCount() { return static_cast<int>(Pool().poolStack.size()); }

protected:
    TypedEvent() = default;

    virtual void Reset() { ClearState(); }

    static T* GetPooledInternal() {
        PoolState& pool = Pool();
        if (!pool.poolStack.empty()) {
            T* evt = pool.poolStack.back();
            pool.poolStack.pop_back();
            static_cast<TypedEvent*>(evt)->Reset();
            return evt;
        }
        pool.owned.push_back(std::make_unique<T>());
        // Room for every object on the stack, so Dispose never allocates.
        pool.poolStack.reserve(pool.owned.size());
        ++pool.createdObjectCount;
        if (pool.createdObjectCount > PoolSizeWarningThreshold) {
            engine::Debug::LogError(fmt::format("{0} instances of {1} have been created in total.",
                                                pool.createdObjectCount,
                                                engine::ShortTypeName(engine::TypeName<T>())));
        }
        return pool.owned.back().get();
    }

private:
    struct PoolState {
        std::vector<T*> poolStack;              // idle, last in first out
        std::vector<std::unique_ptr<T>> owned;  // every object ever made
        int createdObjectCount = 0;
    };

    static PoolState& Pool() {
        static PoolState state = [] {
            engine::RegisterStaticReset([] {
                PoolState& s = Pool();
                s.poolStack.clear();
                s.owned.clear();
                s.createdObjectCount = 0;
            });
            return PoolState{};
        }();
        return state;
    }

    static void Return(T* evt) { Pool().poolStack.push_back(evt); }
};

// Gives a pooled event back when the scope ends, also when a send throws.
template <class T>
class PooledEventScope {
public:
    explicit PooledEventScope(T* evt) : evt_(evt) {}
    ~PooledEventScope() {
        if (evt_ != nullptr) evt_->Dispose();
    }
    PooledEventScope(const PooledEventScope&) = delete;
    PooledEventScope& operator=(const PooledEventScope&) = delete;
    T* get() const { return evt_; }

private:
    T* evt_;
};

}  // namespace Events
