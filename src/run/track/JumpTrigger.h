#pragma once

#include "platform/Prelude.h"

namespace engine {
class Animator;
class Collider;
}

// A jump pad: the first character to step on it springs it and sends every
// jumping object of the track up.
class JumpTrigger : public Behaviour {
public:
    Ref<engine::Animator> animator;
    bool isTriggered = false;

    void OnTriggerEnter(engine::Collider& other) override;
};
