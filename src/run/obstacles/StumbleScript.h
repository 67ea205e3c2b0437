#pragma once

#include "platform/Prelude.h"
#include "platform/data/Reflect.h"

namespace engine {
class Collider;
}

// A block on the floor that trips the first character to reach it, who loses
// a third of the stack on the block's side. Only the first thing to enter counts.
class StumbleScript : public Behaviour {
public:
    static constexpr float kLaneX = 4.0f;

    bool isTriggered = false;
    // Moves to the lane of its parent's side on the first frame.
    bool repositionAtStart = false;

    BILLFOLD_REFLECT(StumbleScript, isTriggered, repositionAtStart)

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
