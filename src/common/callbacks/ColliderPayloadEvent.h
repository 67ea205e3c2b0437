#pragma once
#include "common/events/Event.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

namespace Events::CallbackBinding {

// A pooled event carrying the other collider of a trigger contact.
template <class Self>
class ColliderPayloadEvent : public TypedEvent<Self> {
public:
    engine::Ref<engine::Collider> collider;

    using TypedEvent<Self>::Get;
    static Self* Get(engine::Collider& payload) {
        Self* evt = TypedEvent<Self>::Get();
        evt->collider = &payload;
        return evt;
    }

protected:
    void Reset() override {
        TypedEvent<Self>::Reset();
        collider.Reset();
    }
};

}  // namespace Events::CallbackBinding
