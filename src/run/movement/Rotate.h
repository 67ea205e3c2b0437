#pragma once

#include "platform/Prelude.h"

// Spins a decorative object about y at 100 degrees per second.
class Rotate : public engine::Behaviour {
public:
    Vector3 angle{0.0f};

    void Start() override;
    void Update() override;
};
