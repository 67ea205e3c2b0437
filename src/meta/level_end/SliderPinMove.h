#pragma once

#include "platform/Prelude.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/RectTransform.h"

class RewardAmountSetter;

// The swinging pin of the multiplied claim: its angle picks x2 (wide), x3 or
// x4 (near upright); the amount label follows every change.
class SliderPinMove : public engine::Behaviour {
public:
    static constexpr float kSwingAngle = -55.0f;
    static constexpr float kSwingTime = 1.0f;

    engine::TweenHandle myTween;
    int multiplier = 0;
    Ref<RewardAmountSetter> rewardAmount;
    Ref<engine::RectTransform> rectTransform;
    bool pinStopped = false;

    int Multiplier() const { return multiplier; }
    void SetMultiplier(int value);
    int GetMultiplier();
    void StopPin();

    void Start() override;
    void Update() override;
};
