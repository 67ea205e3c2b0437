#pragma once

#include "platform/Prelude.h"

namespace engine {
class Collider;
}

// Shows the swipe tutorial of the HUD when the couple reaches it.
class MechanicTutorialScript : public Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
