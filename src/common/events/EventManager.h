#pragma once
#include <cstddef>

#include "common/events/Context.h"
#include "common/events/EventListenerCollection.h"
#include "common/events/Listener.h"
#include "common/events/Priority.h"

namespace Events {

// The bus: listeners by (context, channel, event class); sends are synchronous
// and may nest. Main thread only.
class EventManager {
public:
    static constexpr int DefaultChannel = -1;

    // The object that an empty context stands for.
    static Context GlobalContext();
    // The context of the event being dispatched, exactly as its sender passed
    // it (empty for a global send); GlobalContext() outside a dispatch.
    static Context CurrentContext();

    template <class T>
    static void AddListener(const Listener<T>& listener, Priority priority, Context context,
                            int channel = DefaultChannel) {
        FindCollection(context, channel, true)->AddListener(listener, priority);
    }

    // Removes the first equal listener; creates nothing when there is none.
    template <class T>
    static void RemoveListener(const Listener<T>& listener, Context context,
                               int channel = DefaultChannel) {
        if (EventListenerCollection* c = FindCollection(context, channel, false))
            c->RemoveListener(listener);
    }

    template <class T>
    static T* SendEvent(T* evt, Context context, int channel = DefaultChannel) {
        if (evt == nullptr) return evt;
        EventListenerCollection* collection = FindCollection(context, channel, false);
        if (collection == nullptr) return evt;
        const CurrentContextScope scope(context);
        collection->SendEvent(*evt);
        return evt;
    }

    // The collection of (context, channel); with `create`, made when missing.
    // Collections stay while their context lives; those of destroyed engine
    // objects are dropped as new contexts arrive.
    static EventListenerCollection* FindCollection(Context context, int channel, bool create);

    // Contexts the bus holds collections for (live ones and not yet dropped ones).
    static std::size_t ContextCount();

private:
    // Sets CurrentContext for one dispatch and puts the previous one back.
    class CurrentContextScope {
    public:
        explicit CurrentContextScope(Context context);
        ~CurrentContextScope();
        CurrentContextScope(const CurrentContextScope&) = delete;
        CurrentContextScope& operator=(const CurrentContextScope&) = delete;

    private:
        void* state_;  // the bus of the engine that was current at the send
        Context previous_;
    };
};

}  // namespace Events
