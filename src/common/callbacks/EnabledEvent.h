/*
 * Defines an event type with no members beyond those of TypedEvent.
 */
#pragma once
#include "common/events/Event.h"

namespace Events::CallbackBinding {

class EnabledEvent : public TypedEvent<EnabledEvent> {};

}  // namespace Events::CallbackBinding
