#pragma once
#include "common/input/InputScaleMode.h"
#include "platform/core/Math.h"

namespace Ambergrid::Runtime::Inputs {

// Swipe detection for one owner, who calls Update every frame. A swipe is a
// movement of (screen dimension / sensitivity) pixels along `direction` from
// the anchor; its sign is opposite to PointerInput::GetSwipe: a movement
// against `direction` gives 1.
class SwipeInput {
public:
    explicit SwipeInput(float swipeSensitivity) : sensitivity(swipeSensitivity) {}

    engine::Vector3 direction{1.0f, 0.0f, 0.0f};
    float sensitivity;
    InputScaleMode inputScaleMode = InputScaleMode::SensitivityPerWidth;
    // At most one swipe per press; otherwise one per further threshold distance.
    bool requireRelease = true;
    bool canSwipe = false;
    engine::Vector3 mouseAnchor{0.0f};

    // -1, 0 or 1.
    int Update();
};

}  // namespace Ambergrid::Runtime::Inputs
