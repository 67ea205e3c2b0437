/*
 * Defines an event type that declares no pointer data of its own.
 */
#pragma once
#include "common/events/Event.h"

namespace Events::CallbackBinding {

class PointerEnteredEvent : public TypedEvent<PointerEnteredEvent> {};

}  // namespace Events::CallbackBinding
