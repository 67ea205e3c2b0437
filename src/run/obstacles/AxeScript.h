#pragma once

#include "platform/Prelude.h"
#include "platform/data/Reflect.h"

// A swinging axe: its world rotation about y sweeps between 0 and `rotation`
// degrees, easing at both ends.
class AxeScript : public Behaviour {
public:
    static constexpr float kRightPivotX = 10.0f;

    float speed = 5.0f;
    // The swing angle in degrees.
    float rotation = -180.0f;

    BILLFOLD_REFLECT(AxeScript, speed, rotation)

    void Start() override;
    void Update() override;
};
