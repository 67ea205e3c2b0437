#pragma once

#include "platform/Prelude.h"

// Moves its object sideways with the dragging finger, eased and kept on the track.
class DragScript : public engine::Behaviour {
public:
    static constexpr float xPosMin = -6.5f;
    static constexpr float xPosMax = 6.5f;
    float targetX = 0.0f;
    float smoothX = 0.0f;
    float smoothTime = 0.1f;
    float refSpeed = 0.0f;
    float dragSensitivity = 12.0f;
    bool canDrag = false;

    void Awake() override;
    void Update() override;

private:
    ScopedConnection start_;
    ScopedConnection end_;
};
