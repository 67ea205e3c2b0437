#pragma once
#include "common/events/Event.h"

namespace Events {

// An event with no payload: "this happened".
class VoidEvent : public TypedEvent<VoidEvent> {};

}  // namespace Events
