#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Prelude.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace physics_test {

// Records the contact callbacks an object receives, with the other side's name.
class ContactProbe : public engine::Behaviour {
public:
    int triggerEnters = 0;
    int triggerExits = 0;
    int collisionEnters = 0;
    int collisionExits = 0;
    std::vector<std::string> entered;  // names of the colliders' objects, in order
    std::vector<engine::Collision> collisions;
    // Run inside OnTriggerEnter, to act like a gate that reacts to its first entrant.
    std::function<void(engine::Collider&)> onEnter;

    void OnTriggerEnter(engine::Collider& other) override {
        ++triggerEnters;
        entered.push_back(other.gameObject().name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(engine::Collider&) override { ++triggerExits; }
    void OnCollisionEnter(const engine::Collision& collision) override {
        ++collisionEnters;
        collisions.push_back(collision);
    }
    void OnCollisionExit(const engine::Collision&) override { ++collisionExits; }
};

// Moves its object at a constant velocity: by its transform in Update or in
// FixedUpdate, or through its kinematic Rigidbody's MovePosition.
class Mover : public engine::Behaviour {
public:
    enum class Mode { Update, FixedUpdate, MovePosition };
    Vector3 velocity{0.0f};
    Mode mode = Mode::Update;

    void Update() override {
        if (mode == Mode::Update) transform().SetPosition(transform().position() + velocity * Time::deltaTime());
    }
    void FixedUpdate() override {
        const Vector3 next = transform().position() + velocity * Time::fixedDeltaTime();
        if (mode == Mode::FixedUpdate) transform().SetPosition(next);
        if (mode == Mode::MovePosition) GetComponent<engine::Rigidbody>()->MovePosition(next);
    }
};

template <class C>
C* MakeCollider(std::string_view name, Vector3 position, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetPosition(position);
    return go->AddComponent<C>();
}

inline engine::BoxCollider* MakeBox(std::string_view name, Vector3 position, Vector3 size, bool trigger = false) {
    auto* box = MakeCollider<engine::BoxCollider>(name, position);
    box->size = size;
    box->isTrigger = trigger;
    return box;
}

inline engine::SphereCollider* MakeSphere(std::string_view name, Vector3 position, float radius, bool trigger = false) {
    auto* sphere = MakeCollider<engine::SphereCollider>(name, position);
    sphere->radius = radius;
    sphere->isTrigger = trigger;
    return sphere;
}

}  // namespace physics_test
