#include "common/events/EventListenerCollection.h"

#include "platform/core/Debug.h"
#include "platform/core/Errors.h"

namespace Events {

EventListenerCollection::ListenerList* EventListenerCollection::GetListenersForType(
    const std::type_info& eventClass) {
    for (std::size_t i = 0; i < classes_.size(); ++i) {
        if (classes_[i] == &eventClass) return &lists_[i];
    }
    // A class can have more than one record (one per shared library): equal by name.
    for (std::size_t i = 0; i < classes_.size(); ++i) {
        if (*classes_[i] == eventClass) return &lists_[i];
    }
    return nullptr;
}

EventListenerCollection::ListenerList& EventListenerCollection::ListFor(const std::type_info& eventClass) {
    if (ListenerList* list = GetListenersForType(eventClass)) return *list;
    classes_.push_back(&eventClass);
    return lists_.emplace_back();
}

void EventListenerCollection::Dispatch(const std::type_info& eventClass,
                                       const std::type_info& expectedListener,
                                       const std::string& expectedName, void* typedEvent,
                                       const Event& evt) {
    ListenerList* list = GetListenersForType(eventClass);
    if (list == nullptr || list->Count() == 0) return;
    // Every listener in the list of a class was added as a listener of that
    // class, so the first one answers for all of them.
    if (const std::type_info& found = (*list)[0].listenerType();
        &found != &expectedListener && found != expectedListener) {
        throw engine::InvalidCastError("Event types do not match. Expected " + expectedName +
                                       ", encountered " + engine::DemangledName(found));
    }
    // By index over the live list: listeners may add or remove listeners while
    // they run. The consumed check follows each call, so the first one always runs.
    for (int i = 0; i < list->Count();) {
        // Read in place: a listener that adds to this list may move it, but
        // the call has read all it needs from the entry before it runs.
        const ListenerBase& entry = (*list)[i];
        if (!entry.IsAlive()) {
            // Its object was destroyed without unsubscribing; never call into freed memory.
            list->RemoveAt(i);
            continue;
        }
        try {
            entry.InvokeUnchecked(typedEvent);
        } catch (const std::exception& e) {
            engine::Debug::LogError(e.what());
        } catch (...) {
            engine::Debug::LogError("unknown exception in an event listener");
        }
        ++i;
        if (evt.IsConsumed()) break;
    }
}

}  // namespace Events
