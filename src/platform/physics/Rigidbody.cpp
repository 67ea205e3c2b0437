/*
 * Registers a body with the physics world while it is enabled, and stores requested moves and
 * forces until the world takes them up.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (world_ != nullptr) world_->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    // A body that already has a world is not added a second time.
    if (world_ == nullptr) Engine::Current().System<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world_ != nullptr) world_->RemoveBody(*this);
}

Vector3 Rigidbody::position() const { return transform().position(); }

Quaternion Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::MovePosition(Vector3 position) {
    pendingPosition_ = position;
    hasPendingPosition_ = true;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    pendingRotation_ = rotation;
    hasPendingRotation_ = true;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // A mass of zero or less gives an inverse of 0, so forces and impulses then add nothing. With
    // mass 2, a Force of 10 adds an acceleration of 5.
    const float inverseMass = mass > 0.0f ? 1.0f / mass : 0.0f;
    switch (mode) {
        case ForceMode::Force: pendingAcceleration_ += force * inverseMass; break;
        case ForceMode::Acceleration: pendingAcceleration_ += force; break;
        case ForceMode::Impulse: pendingVelocityChange_ += force * inverseMass; break;
        case ForceMode::VelocityChange: pendingVelocityChange_ += force; break;
    }
}

}  // namespace engine
