#pragma once
#include "platform/Prelude.h"
#include "platform/ui/Button.h"

// Makes its button give a short transient haptic (0.6 / 0.2) when pressed.
class ButtonVibrator : public Behaviour {
public:
    static constexpr float kIntensity = 0.6f;
    static constexpr float kSharpness = 0.2f;

    Ref<engine::Button> button;

    void Start() override;
};
