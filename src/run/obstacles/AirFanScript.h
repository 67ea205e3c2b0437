#pragma once

#include "platform/Prelude.h"

namespace engine {
class Collider;
}
class ObstacleRotateScript;

// An air fan that blows a third of a passing character's stack away, every
// time a character enters it, and any bill flying through it.
class AirFanScript : public Behaviour {
public:
    // Hands of this many bills or fewer keep them all.
    static constexpr int kSpared = 2;

    Ref<engine::Collider> col;
    // The spinning rotor among its children.
    Ref<ObstacleRotateScript> fanRotate;
    // The wind effect.
    Ref<GameObject> particle;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
