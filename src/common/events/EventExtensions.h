#pragma once
#include "common/events/Context.h"
#include "common/events/Event.h"
#include "common/events/EventManager.h"
#include "common/events/GEM.h"
#include "common/events/Listener.h"
#include "common/events/Priority.h"
#include "common/events/VoidEvent.h"

// Listening to and sending on any object used as a context:
//   Events::EventExtensions::AddListener(levelCompletedEvent, this, &LevelEndScreen::OnLevelCompleted);
//   Events::EventExtensions::SendEvent(levelCompletedEvent);
namespace Events {

class EventExtensions {
public:
    template <class T>
    static void AddListener(Context context, const Listener<T>& listener, Priority priority = Priority::Normal,
                     int channel = EventManager::DefaultChannel) {
        EventManager::AddListener(listener, priority, context, channel);
    }

    template <class T, class C, class M>
    static void AddListener(Context context, C* object, void (M::*method)(T&),
                     Priority priority = Priority::Normal, int channel = EventManager::DefaultChannel) {
        EventManager::AddListener(Listener<T>(object, method), priority, context, channel);
    }

    template <class T>
    static void RemoveListener(Context context, const Listener<T>& listener,
                        int channel = EventManager::DefaultChannel) {
        EventManager::RemoveListener(listener, context, channel);
    }

    template <class T, class C, class M>
    static void RemoveListener(Context context, C* object, void (M::*method)(T&),
                        int channel = EventManager::DefaultChannel) {
        EventManager::RemoveListener(Listener<T>(object, method), context, channel);
    }

    // Sends a pooled T (a VoidEvent unless named) and gives it back afterwards,
    // also when the send throws.
    template <class T = VoidEvent>
    static void SendEvent(Context context, int channel = EventManager::DefaultChannel) {
        const PooledEventScope<T> evt(T::Get());
        EventManager::SendEvent(evt.get(), context, channel);
    }

    // Sends the caller's event and returns it; without one, a pooled VoidEvent
    // goes out instead and nothing is returned.
    template <class T>
    static T* SendEvent(Context context, T* evt, int channel = EventManager::DefaultChannel) {
        if (evt != nullptr) return EventManager::SendEvent(evt, context, channel);
        SendEvent<VoidEvent>(context, channel);
        return nullptr;
    }

    template <class T>
    static T* SendGlobal(T* evt, int channel = EventManager::DefaultChannel) {
        return GEM::SendEvent(evt, channel);
    }
};

}  // namespace Events
