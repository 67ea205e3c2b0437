/*
 * Defines an event type told apart by its class alone, with no members added.
 */
#pragma once
#include "common/events/Event.h"

namespace Events::CallbackBinding {

class DestroyedEvent : public TypedEvent<DestroyedEvent> {};

}  // namespace Events::CallbackBinding
