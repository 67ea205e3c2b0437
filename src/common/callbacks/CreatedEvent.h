/*
 * Defines an event type that adds no members to its TypedEvent base.
 */
#pragma once
#include "common/events/Event.h"

namespace Events::CallbackBinding {

class CreatedEvent : public TypedEvent<CreatedEvent> {};

}  // namespace Events::CallbackBinding
