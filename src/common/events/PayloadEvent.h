#pragma once
#include <utility>

#include "common/events/Event.h"

namespace Events {

// Shared shape of the pooled events that carry one value.
template <class Self, class T>
class PayloadEvent : public TypedEvent<Self> {
public:
    T value{};

    using TypedEvent<Self>::Get;
    static Self* Get(T payload) {
        Self* evt = TypedEvent<Self>::Get();
        evt->value = std::move(payload);
        return evt;
    }
};

}  // namespace Events
