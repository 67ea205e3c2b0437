#pragma once
#include "common/events/EventContext.h"
#include "common/variables/FloatReference.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/data/Reflect.h"

namespace Events {

// Fires one event context from the scene: at once, or after `delay` seconds
// of real time (so also while the game is paused). A pending raise stops with
// its object.
class EventRaiser : public engine::Behaviour {
public:
    EventContext* eventContext = nullptr;
    Ambergrid::Variables::FloatReference delay;

    BILLFOLD_REFLECT(EventRaiser, eventContext, delay)

    void Raise();
    // A pooled VoidEvent to the context on the default channel; nothing
    // without a context.
    void RaiseNow();

private:
    engine::Routine RaiseAfter(float seconds);
};

}  // namespace Events
