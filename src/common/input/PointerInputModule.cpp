/*
 * Fills PointerInput's shared state from the engine's input, keeping its own copy of the last
 * position to supply the next frame's previous one.
 */
#include "common/input/PointerInputModule.h"

#include "common/input/PointerInput.h"
#include "common/input/PointerInputSampler.h"
#include "platform/input/Input.h"

namespace Corvane::Input {

void PointerInputModule::Sample() {
    PointerInput::State& s = PointerInput::Raw();
    s.initialized = true;
    s.mouseDown = engine::Input::GetMouseButtonDown(0);
    s.mouseUp = engine::Input::GetMouseButtonUp(0);
    s.mouseHold = engine::Input::GetMouseButton(0);
    if (s.mouseDown) {
        // One point for all three positions, so the first drag of a press starts at zero.
        const engine::Vector3 p = engine::Input::mousePosition();
        mousePosition = p;
        s.mousePreviousPosition = p;
        s.mouseDownPosition = p;
        s.canSwipe = true;
    } else {
        // The old position has to be handed over before the next line overwrites it.
        s.mousePreviousPosition = mousePosition;
        mousePosition = engine::Input::mousePosition();
    }
}

void PointerInputModule::OnEnable() {
    engine::Engine::Current().System<PointerInputSampler>();
}

}  // namespace Corvane::Input
