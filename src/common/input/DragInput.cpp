/*
 * Keeps the pointer positions of two successive updates, whose difference is the drag that GetAxis
 * projects and scales.
 */
#include "common/input/DragInput.h"

#include "common/input/ScreenScale.h"
#include "platform/input/Input.h"

namespace Ambergrid::Runtime::Inputs {

void DragInput::Update() {
    if (engine::Input::GetMouseButtonDown(0)) {
        // Both start at the press point, so the jump from an earlier position is not a drag.
        lastMousePos = currentMousePos = engine::Input::mousePosition();
    } else if (engine::Input::GetMouseButton(0)) {
        lastMousePos = currentMousePos;
        currentMousePos = engine::Input::mousePosition();
    } else {
        // Makes the delta zero while nothing is held.
        currentMousePos = lastMousePos;
    }
}

float DragInput::GetAxis(engine::Vector3 axis) const {
    return engine::Dot(MouseDelta(), engine::Normalize(axis)) * sensitivity /
           ScreenScale(inputScaleMode);
}

void DragInput::Reset() {
    lastMousePos = currentMousePos = engine::Input::mousePosition();
}

}  // namespace Ambergrid::Runtime::Inputs
