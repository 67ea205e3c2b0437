#pragma once
#include "common/input/InputScaleMode.h"
#include "platform/core/Math.h"

namespace Ambergrid::Runtime::Inputs {

// Frame-to-frame pointer drag for one owner, who calls Update every frame.
class DragInput {
public:
    float sensitivity = 10.0f;
    InputScaleMode inputScaleMode = InputScaleMode::SensitivityPerWidth;
    engine::Vector3 lastMousePos{0.0f};
    engine::Vector3 currentMousePos{0.0f};

    void Update();
    engine::Vector3 MouseDelta() const { return currentMousePos - lastMousePos; }
    // The last frame's movement along the normalised axis, times sensitivity
    // over the chosen screen dimension.
    float GetAxis(engine::Vector3 axis) const;
    // Both positions to where the pointer is now.
    void Reset();
};

}  // namespace Ambergrid::Runtime::Inputs
