#pragma once
#include "common/events/PayloadEvent.h"

namespace Events {

// An event carrying any one value.
template <class T>
class GenericEvent : public PayloadEvent<GenericEvent<T>, T> {};

}  // namespace Events
