/*
 * Swings the pin back and forth without end and, until StopPin, turns its angle into a multiplier
 * each frame. SetMultiplier passes a value to the label only when it differs from the last.
 */
#include "meta/level_end/SliderPinMove.h"

#include <cmath>

#include "meta/level_end/RewardAmountSetter.h"
#include "platform/tween/TransformTweens.h"

void SliderPinMove::SetMultiplier(int value) {
    if (value == multiplier) return;
    multiplier = value;
    if (rewardAmount != nullptr) rewardAmount->SetText(value);
}

void SliderPinMove::Start() {
    pinStopped = false;
    SetMultiplier(0);
    myTween = engine::Tween::Rotate(transform(), {0.0f, 0.0f, kSwingAngle}, kSwingTime)
                  .SetLoops(-1, engine::LoopType::Yoyo);
}

void SliderPinMove::Update() {
    if (!pinStopped) GetMultiplier();
}

int SliderPinMove::GetMultiplier() {
    float a = std::fabs(transform().eulerAngles().z);
    // Folds the angle to its distance from upright: 320 degrees becomes 40, which gives 2.
    if (a > 180.0f) a = std::fabs(a - 360.0f);
    // Exactly 15 or 35 degrees keeps what the pin showed.
    if (a > 35.0f) SetMultiplier(2);
    else if (a > 15.0f && a < 35.0f) SetMultiplier(3);
    else if (a < 15.0f) SetMultiplier(4);
    return multiplier;
}

void SliderPinMove::StopPin() {
    pinStopped = true;
    myTween.Kill();
}
