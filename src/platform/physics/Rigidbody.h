#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace engine {

class PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A body the fixed step moves. A dynamic body (not kinematic) is integrated
// from its velocity and gravity and pushed out of the static and kinematic
// colliders it runs into; a kinematic body moves only where code puts it
// (transform or MovePosition). Colliders on this object and its children are
// the body's shape and report contacts for it.
class Rigidbody : public Behaviour {
public:
    ~Rigidbody() override;

    Vector3 velocity{0.0f};
    Vector3 angularVelocity{0.0f};  // radians per second about world axes
    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1.0f;
    float drag = 0.0f;           // per second, linear
    float angularDrag = 0.05f;   // per second

    Vector3 position() const;
    Quaternion rotation() const;
    // Placed at the next fixed step, where the move is swept like any other.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    // Taken into the velocity at the next fixed step (ignored while kinematic).
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    Vector3 pendingPosition_{0.0f};
    Quaternion pendingRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool hasPendingPosition_ = false;
    bool hasPendingRotation_ = false;
    Vector3 pendingAcceleration_{0.0f};    // force / mass and accelerations
    Vector3 pendingVelocityChange_{0.0f};  // impulse / mass and velocity changes
    Vector3 stepVelocity_{0.0f};           // velocity before this step's contacts
    std::vector<std::int32_t> colliderSlots_;  // rebuilt every step, capacity kept
};

}  // namespace engine
