#pragma once
#include <deque>
#include <string>
#include <typeinfo>
#include <vector>

#include "common/events/Event.h"
#include "common/events/Listener.h"
#include "common/events/ListenerBase.h"
#include "common/events/Priority.h"
#include "common/events/PriorityList.h"
#include "platform/core/TypeName.h"

namespace Events {

// The listeners of one (context, channel), by event class, each list in
// priority order.
class EventListenerCollection {
public:
    using ListenerList = Ambergrid::Runtime::Collections::PriorityList<ListenerBase>;

    // The list for an event class, or null.
    ListenerList* GetListenersForType(const std::type_info& eventClass);

    template <class T>
    void AddListener(const Listener<T>& handler, Priority priority) {
        if (handler.IsEmpty()) return;
        ListFor(typeid(T)).Add(handler, static_cast<int>(priority));
    }

    template <class T>
    void RemoveListener(const Listener<T>& handler) {
        if (ListenerList* list = GetListenersForType(typeid(T))) list->Remove(handler);
    }

    // Calls the listeners of evt's run-time class in order until one consumes it.
    template <class T>
    void SendEvent(T& evt) {
        Dispatch(typeid(evt), typeid(Listener<T>), engine::TypeName<T>(), &evt, evt);
    }

private:
    void Dispatch(const std::type_info& eventClass, const std::type_info& expectedListener,
                  const std::string& expectedName, void* typedEvent, const Event& evt);

    ListenerList& ListFor(const std::type_info& eventClass);

    // A collection holds the few event classes sent on its (context, channel):
    // a short list of type records found by address, no hashing of names.
    // A deque, so a list being walked stays put when a listener adds a class.
    std::vector<const std::type_info*> classes_;
    std::deque<ListenerList> lists_;
};

}  // namespace Events
