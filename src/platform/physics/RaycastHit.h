#pragma once
#include "platform/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// What a ray query hit. Read it in the frame of the query: the collider is a
// plain pointer, so keep a Ref<Collider> to remember it longer.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;

    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace engine
