#pragma once
#include <string>
#include <vector>

#include "common/events/EventContext.h"
#include "common/events/VoidEvent.h"
#include "platform/core/Behaviour.h"
#include "platform/core/CallbackList.h"
#include "platform/data/Reflect.h"

namespace Events {

// Runs a scene-wired response when one of its event contexts fires, at once
// or after responseDelay seconds of scaled time. Listens only while enabled.
class EventListener : public engine::Behaviour {
public:
    std::string listenerName = "Unnamed Listener";
    std::vector<EventContext*> events;
    engine::CallbackList<> response;
    // At most 0.01 s counts as no delay.
    float responseDelay = -1.0f;

    BILLFOLD_REFLECT(EventListener, listenerName, events, responseDelay)

    const std::string& GetName() const { return listenerName; }

    void OnEnable() override;
    void OnDisable() override;

    // A delayed response already waiting when the listener is disabled still
    // runs; one whose listener was destroyed does not.
    void OnEventFired(VoidEvent& evt);
};

}  // namespace Events
