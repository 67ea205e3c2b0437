#pragma once

#include "platform/Prelude.h"
#include "platform/ui/Text.h"

class LevelCompleted3XRw;

// The amount label of the multiplied claim: the pin's multiplier times the
// level's money.
class RewardAmountSetter : public engine::Behaviour {
public:
    Ref<LevelCompleted3XRw> levelCompleted;
    Ref<engine::Text> text;
    int amount = 0;

    void SetText(int multiplier);
};
