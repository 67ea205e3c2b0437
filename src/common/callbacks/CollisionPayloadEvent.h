#pragma once
#include "common/events/Event.h"
#include "platform/physics/Collision.h"

namespace Events::CallbackBinding {

// A pooled event carrying the engine's collision data; its pointers are valid
// during the send only.
template <class Self>
class CollisionPayloadEvent : public TypedEvent<Self> {
public:
    engine::Collision collision;

    using TypedEvent<Self>::Get;
    static Self* Get(const engine::Collision& payload) {
        Self* evt = TypedEvent<Self>::Get();
        evt->collision = payload;
        return evt;
    }

protected:
    void Reset() override {
        TypedEvent<Self>::Reset();
        collision = engine::Collision{};
    }
};

}  // namespace Events::CallbackBinding
