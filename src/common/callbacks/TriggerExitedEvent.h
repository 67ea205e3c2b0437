/*
 * Defines an event type that adds nothing to its ColliderPayloadEvent base.
 */
#pragma once
#include "common/callbacks/ColliderPayloadEvent.h"

namespace Events::CallbackBinding {

class TriggerExitedEvent : public ColliderPayloadEvent<TriggerExitedEvent> {};

}  // namespace Events::CallbackBinding
