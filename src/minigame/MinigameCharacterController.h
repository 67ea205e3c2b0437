#pragma once
#include "platform/Prelude.h"
#include "platform/data/Reflect.h"
#include "platform/tween/TweenHandle.h"

// Moves the couple's holder along the minigame course and steers it sideways
// by dragging: 20 pixels of drag are one unit, within xLimit.
class MinigameCharacterController : public Behaviour {
public:
    bool inputActive = false;
    // Pointer x in screen pixels.
    float startPos = 0.0f;
    float currentPos = 0.0f;
    float distance = 0.0f;
    float maxDistance = 150.0f;
    float forwardMovementSpeed = 0.0f;
    float targetSpeed = 0.0f;
    float targetSpeedReachTime = 0.0f;
    float xMovementVelocity = 0.0f;
    float xLimit = 0.0f;
    float xTargetFollow = 0.0f;
    bool firstTouch = false;
    float offset = 0.0f;

    BILLFOLD_REFLECT(MinigameCharacterController, maxDistance, forwardMovementSpeed, targetSpeed,
                     targetSpeedReachTime, xLimit)

    void Update() override;

    // Steering on, and the speed-up towards targetSpeed starts.
    void ActivateInput();
    void DeactivateInput();
    void MoveForward();
    void IncreaseMovementSpeed();

    static constexpr float kUnitsPerPixel = 0.05f;

private:
    void Steer();

    engine::TweenHandle speedTween_;
};
