#pragma once
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace engine {

// How the effect tweeners reach a transform's position, scale and rotation:
// read the base value, write it back with an offset added (an offset of zero
// writes the base unchanged, bit for bit).
struct PositionAccess {
    using Base = Vector3;
    Transform* transform;
    Space space;

    Vector3 Read() const {
        return space == Space::World ? transform->position() : transform->localPosition();
    }
    void Set(Vector3 p) const {
        if (space == Space::World) {
            transform->SetPosition(p);
        } else {
            transform->SetLocalPosition(p);
        }
    }
    void Write(const Vector3& base, Vector3 offset) const { Set(base + offset); }
};

struct ScaleAccess {
    using Base = Vector3;
    Transform* transform;

    Vector3 Read() const { return transform->localScale(); }
    void Write(const Vector3& base, Vector3 offset) const {
        transform->SetLocalScale(base + offset);
    }
};

// Offsets are Euler degrees about the object's own axes.
struct RotationAccess {
    using Base = Quaternion;
    Transform* transform;

    Quaternion Read() const { return transform->localRotation(); }
    void Write(const Quaternion& base, Vector3 offset) const {
        transform->SetLocalRotation(offset == Vec3::zero ? base : base * Euler(offset));
    }
};

}  // namespace engine
