/*
 * Forwards adding, removing and sending to EventManager with an empty Context, which
 * FindCollection turns into GlobalContext(). Each channel has its own collection, so a listener
 * must be removed on the channel it was added on.
 */
#pragma once
#include "common/events/EventManager.h"
#include "common/events/Listener.h"
#include "common/events/Priority.h"

namespace Events {

// Shortcuts to the global context.
class GEM {
public:
    template <class T>
    static void AddListener(const Listener<T>& handler, Priority priority = Priority::Normal,
                            int channel = EventManager::DefaultChannel) {
        EventManager::AddListener(handler, priority, Context(), channel);
    }
    template <class T>
    static void RemoveListener(const Listener<T>& handler,
                               int channel = EventManager::DefaultChannel) {
        EventManager::RemoveListener(handler, Context(), channel);
    }
    template <class T>
    static T* SendEvent(T* evt, int channel = EventManager::DefaultChannel) {
        // The event comes back even when nobody listens.
        return EventManager::SendEvent(evt, Context(), channel);
    }
};

}  // namespace Events
