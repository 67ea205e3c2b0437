#include "common/events/EventListenerCollection.h"

#include "platform/core/Debug.h"
#include "platform/core/Errors.h"

namespace Events {

EventListenerCollection::ListenerList* EventListenerCollection::GetListenersForType(
    const std::type_info& eventClass) {
    auto it = events_.find(std::type_index(eventClass));
    return it == events_.end() ? nullptr : &it->second;
}

void EventListenerCollection::Dispatch(const std::type_info& eventClass,
                                       const std::type_info& expectedListener,
                                       const std::string& expectedName, void* typedEvent,
                                       const Event& evt) {
    ListenerList* list = GetListenersForType(eventClass);
    if (list == nullptr) return;
    // By index over the live list: listeners may add or remove listeners while
    // they run. The consumed check follows each call, so the first one always runs.
    for (int i = 0; i < list->Count();) {
        const ListenerBase entry = (*list)[i];
        if (entry.listenerType() != expectedListener) {
            throw engine::InvalidCastError("Event types do not match. Expected " + expectedName +
                                           ", encountered " +
                                           engine::DemangledName(entry.listenerType()));
        }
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
