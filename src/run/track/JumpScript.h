#pragma once

#include "platform/Prelude.h"

// An object that leaps up when a jump pad springs.
class JumpScript : public Behaviour {
public:
    static constexpr float kRise = 25.0f;
    static constexpr float kJumpPower = 30.000002f;
    static constexpr float kDuration = 1.0f;

    void Start() override;

private:
    void Leap();

    ScopedConnection jump_;
};
