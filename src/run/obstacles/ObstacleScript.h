#pragma once

#include "platform/Prelude.h"
#include "platform/data/Reflect.h"

namespace engine {
class Collider;
}

// A barrier across a lane: it cuts the stack at the height where it is hit,
// once, and scatters any bill that flies into it.
class ObstacleScript : public Behaviour {
public:
    Ref<engine::Collider> col;
    bool isTriggered = false;

    BILLFOLD_REFLECT(ObstacleScript, isTriggered)

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Cut();

    // Resting bills that touch within one physics step all arrive together, in
    // no particular order; the lowest of them is where the stack is hit.
    bool touched_ = false;
    int touchIndex_ = 0;
    float touchLocalX_ = 0.0f;
};
