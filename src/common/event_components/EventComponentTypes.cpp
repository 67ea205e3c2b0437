/*
 * Ties both event component classes to the names prefab overrides use, so a changed string no
 * longer matches existing data.
 */
#include "common/event_components/EventComponentTypes.h"

#include "common/event_components/EventListener.h"
#include "common/event_components/EventRaiser.h"
#include "platform/data/Reflect.h"

namespace Events {

void RegisterEventComponentTypes() {
    engine::RegisterType<EventListener>("EventListener");
    engine::RegisterType<EventRaiser>("EventRaiser");
}

}  // namespace Events
