/*
 * Defines an event type that declares no data of its own.
 */
#pragma once
#include "common/events/Event.h"

namespace Events::CallbackBinding {

class FirstFrameEvent : public TypedEvent<FirstFrameEvent> {};

}  // namespace Events::CallbackBinding
