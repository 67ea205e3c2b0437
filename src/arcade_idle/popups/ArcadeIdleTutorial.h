#pragma once

#include <vector>

#include "platform/Prelude.h"
#include "platform/ui/Image.h"

// The tutorial hand: fades in and moves to its second way point on its first frame.
class ArcadeIdleTutorial : public engine::Behaviour {
public:
    static constexpr float kStepTime = 0.5f;

    Ref<engine::Image> tutorialHand;
    std::vector<Ref<Transform>> infinitePos;

    void Start() override;
};
