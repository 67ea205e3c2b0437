#pragma once

#include "platform/data/Reflect.h"
#include "run/obstacles/EatingHazard.h"

class ObstacleRotateScript;

// A saw wheel at the edge of a lane that cuts every bill passing through it
// and scatters the pieces, until the character reaches it.
class SawWheelScript : public EatingHazard {
public:
    static constexpr float kEdgeX = 9.0f;

    // The spinning blade among its children.
    Ref<ObstacleRotateScript> wheelRotate;

    BILLFOLD_REFLECT(SawWheelScript, isTriggered)

    void Start() override;

protected:
    void Eat(Stack& bill) override;
    void Neutralise() override;
};
