#pragma once

#include "platform/Prelude.h"
#include "platform/data/Reflect.h"
#include "platform/tween/TweenHandle.h"

// A spinning part (saw blade, fan rotor): turns about its local up axis and,
// once turned off, coasts to a stop.
class ObstacleRotateScript : public Behaviour {
public:
    float speed = 0.0f;
    float speedAmplifier = 20.0f;
    bool isSlowingDown = false;
    float slowDownDuration = 0.5f;

    BILLFOLD_REFLECT(ObstacleRotateScript, speed, speedAmplifier, slowDownDuration)

    void Update() override;

    // Spins down from `speed` to rest over slowDownDuration.
    void TurnOff();

private:
    void Spin(float value);

    float coastSpeed_ = 0.0f;
    engine::TweenHandle slowDown_;
};
