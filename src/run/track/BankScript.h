#pragma once

#include "platform/Prelude.h"

namespace engine {
class Collider;
}

// A bank on the track: a character reaching it pays the hand on the bank's
// side into the wallet, and the bank flies off.
class BankScript : public Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
