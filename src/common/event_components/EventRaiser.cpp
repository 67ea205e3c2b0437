#include "common/event_components/EventRaiser.h"

#include "common/events/EventExtensions.h"

namespace Events {

void EventRaiser::Raise() {
    const float seconds = delay.Value();
    if (seconds <= 0.0f) {
        RaiseNow();
        return;
    }
    StartRoutine(RaiseAfter(seconds));
}

void EventRaiser::RaiseNow() {
    // An empty context would be the global one: not what a designer meant.
    if (eventContext != nullptr) Events::EventExtensions::SendEvent(eventContext, EventManager::DefaultChannel);
}

engine::Routine EventRaiser::RaiseAfter(float seconds) {
    co_await engine::RealSeconds{seconds};
    RaiseNow();
}

}  // namespace Events
