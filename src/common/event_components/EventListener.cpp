/*
 * Subscribes OnEventFired to each non-null context on enable and unsubscribes it on disable; an
 * arriving event runs the response at once or through a timed step.
 */
#include "common/event_components/EventListener.h"

#include "common/conditionals/Conditional.h"
#include "common/events/EventExtensions.h"
#include "platform/core/Application.h"
#include "platform/core/Ref.h"

namespace Events {

void EventListener::OnEnable() {
    if (!engine::Application::isPlaying()) return;
    for (EventContext* context : events) {
        // An empty slot would mean the global context: not what a designer meant.
        if (context != nullptr)
            Events::EventExtensions::AddListener(context, this, &EventListener::OnEventFired, Priority::Normal);
    }
}

void EventListener::OnDisable() {
    for (EventContext* context : events) {
        if (context != nullptr) Events::EventExtensions::RemoveListener(context, this, &EventListener::OnEventFired);
    }
}

void EventListener::OnEventFired(VoidEvent& /*evt*/) {
    if (responseDelay <= 0.01f) {
        response.Invoke();
        return;
    }
    // The waiting step can outlive this component, so the lambda captures a Ref instead of this;
    // after destruction Get yields null and the response is skipped.
    const engine::Ref<EventListener> self(this);
    Ambergrid::Modules::Conditional::Wait(responseDelay).Do([self] {
        if (EventListener* listener = self.Get()) listener->response.Invoke();
    });
}

}  // namespace Events
