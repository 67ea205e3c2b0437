/*
 * Turns pointer movement since an anchor into single swipe steps, with canSwipe deciding whether
 * the current press may still report one.
 */
#include "common/input/SwipeInput.h"

#include <cmath>

#include "common/input/ScreenScale.h"
#include "platform/input/Input.h"

namespace Ambergrid::Runtime::Inputs {

int SwipeInput::Update() {
    if (engine::Input::GetMouseButtonDown(0)) {
        mouseAnchor = engine::Input::mousePosition();
        canSwipe = true;
        return 0;
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        canSwipe = false;
        return 0;
    }
    if (engine::Input::GetMouseButton(0) && canSwipe) {
        const engine::Vector3 pointer = engine::Input::mousePosition();
        const float d = engine::Dot(pointer - mouseAnchor, direction);
        // With a width of 1000 and sensitivity 5 the threshold is 200 pixels.
        if (std::abs(d) >= ScreenScale(inputScaleMode) / sensitivity) {
            // Moving the anchor makes a further swipe need the full distance again.
            mouseAnchor = pointer;
            canSwipe = !requireRelease;
            return d < 0.0f ? 1 : -1;
        }
    }
    return 0;
}

}  // namespace Ambergrid::Runtime::Inputs
