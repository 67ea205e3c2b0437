/*
 * Defines an event type with nothing added to its TypedEvent base.
 */
#pragma once
#include "common/events/Event.h"

namespace Events::CallbackBinding {

class PointerExitedEvent : public TypedEvent<PointerExitedEvent> {};

}  // namespace Events::CallbackBinding
