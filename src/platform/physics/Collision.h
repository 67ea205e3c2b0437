#pragma once
#include "platform/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};     // unit, from the other collider towards this one
    float separation = 0.0f;  // < 0 while they interpenetrate
};

// Handed to OnCollisionEnter/Exit: everything is about the other side of the
// contact, seen from the receiving object. Valid for the call only.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // its attached body, if any
    GameObject* gameObject = nullptr;  // the other collider's object
    Collider* thisCollider = nullptr;  // the receiving side's collider
    // The other body's velocity minus this one's, both as they were before the
    // step resolved the contact (so a landing reports its impact speed).
    Vector3 relativeVelocity{0.0f};
    ContactPoint contact;  // zero on exit
    int contactCount = 0;  // 1 on enter, 0 on exit

    Transform* transform() const;
};

}  // namespace engine
