/*
 * Defines an event type whose members all come from TypedEvent.
 */
#pragma once
#include "common/events/Event.h"

namespace Events::CallbackBinding {

class PointerReleasedEvent : public TypedEvent<PointerReleasedEvent> {};

}  // namespace Events::CallbackBinding
