/*
 * Lets an asset send an event with itself as the context, and registers the asset class by name.
 */
#include "common/events/EventContext.h"

#include "common/events/EventExtensions.h"
#include "platform/data/Reflect.h"

namespace Events {

void EventContext::SendEvent() {
    Events::EventExtensions::SendEvent(this, EventManager::DefaultChannel);
}

void RegisterEventTypes() {
    engine::RegisterType<EventContext>("EventContext");
}

}  // namespace Events
