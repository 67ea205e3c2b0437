/*
 * Defines an event type that adds nothing to what TypedEvent provides.
 */
#pragma once
#include "common/events/Event.h"

namespace Events::CallbackBinding {

class DisabledEvent : public TypedEvent<DisabledEvent> {};

}  // namespace Events::CallbackBinding
