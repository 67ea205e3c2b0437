/*
 * Defines an event type that adds no members, so it declares no button or position.
 */
#pragma once
#include "common/events/Event.h"

namespace Events::CallbackBinding {

class PointerPressedEvent : public TypedEvent<PointerPressedEvent> {};

}  // namespace Events::CallbackBinding
