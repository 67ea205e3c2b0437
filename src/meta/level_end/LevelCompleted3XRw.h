#pragma once

#include "common/variables/IntVariable.h"
#include "platform/Prelude.h"

class SliderPinMove;

// The multiplied claim of the level end: after a rewarded video the wallet
// gains the level's money times the pin's multiplier.
class LevelCompleted3XRw : public engine::Behaviour {
public:
    static constexpr float kPulseInterval = 0.1f;

    Ambergrid::Variables::IntVariable* coinAmount = nullptr;
    Ambergrid::Variables::IntVariable* levelCoinAmount = nullptr;
    Ref<SliderPinMove> pinMove;

    // The claim's rewarded button runs this when the video succeeded.
    void GiveReward();
};
