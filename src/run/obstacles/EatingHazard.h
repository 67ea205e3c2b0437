#pragma once

#include "platform/Prelude.h"

namespace engine {
class Collider;
}
class Stack;

// What saw wheels and vacuums share: every bill that enters is eaten until a
// character reaches the hazard, which then stops and has that character's hand
// closed up; a shield neutralises it instead.
class EatingHazard : public Behaviour {
public:
    Ref<engine::Collider> col;
    bool isTriggered = false;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    EatingHazard() = default;

    // The hand this hazard eats from where it stands now (-1 left, +1 right).
    int Side() const;
    void DisableCollider();
    virtual void Eat(Stack& bill) = 0;
    virtual void Neutralise() = 0;
};
