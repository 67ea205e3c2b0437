#pragma once

#include "platform/Prelude.h"

namespace engine {
class Collider;
}

// A shield pick-up: the character that runs into it raises the couple's shield.
class ShieldScript : public Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
