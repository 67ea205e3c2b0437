/*
 * Defines an event type whose members all come from its ColliderPayloadEvent base.
 */
#pragma once
#include "common/callbacks/ColliderPayloadEvent.h"

namespace Events::CallbackBinding {

class TriggerEnteredEvent : public ColliderPayloadEvent<TriggerEnteredEvent> {};

}  // namespace Events::CallbackBinding
