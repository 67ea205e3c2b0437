/*
 * Serves the shared pointer state that PointerInputModule writes, and derives drags and swipes
 * from it. Accessors go through Sampled(), which obtains the module on first use, while the module
 * writes through Raw() and so never triggers that step. Drags mix the two sources: the anchor
 * comes from the sample, the current position straight from the engine.
 */
#include "common/input/PointerInput.h"

#include <algorithm>

#include "common/input/PointerInputModule.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"

namespace Corvane::Input {

PointerInput::State& PointerInput::Raw() {
    static State state = [] {
        // Registered once, along with the state itself. The reset also clears `initialized`, so
        // the next read obtains the module again.
        engine::RegisterStaticReset([] { state = State{}; });
        return State{};
    }();
    return state;
}

PointerInput::State& PointerInput::Sampled() {
    State& s = Raw();
    if (!s.initialized) Initialize();
    return s;
}

void PointerInput::Initialize() {
    // Set before the module is requested, so a read made while it is being created does not start
    // this again.
    Raw().initialized = true;
    PointerInputModule::Instance();
}

engine::Vector3 PointerInput::MouseDownPosition() {
    return Sampled().mouseDownPosition;
}
engine::Vector3 PointerInput::MousePreviousPosition() {
    return Sampled().mousePreviousPosition;
}
engine::Vector3 PointerInput::MouseDelta() {
    return Sampled().mouseDelta;
}
bool PointerInput::MouseDown() {
    return Sampled().mouseDown;
}
bool PointerInput::MouseUp() {
    return Sampled().mouseUp;
}
bool PointerInput::MouseHold() {
    return Sampled().mouseHold;
}
bool PointerInput::CanSwipe() {
    return Sampled().canSwipe;
}

bool PointerInput::multiTouchEnabled() {
    return engine::Input::multiTouchEnabled();
}
void PointerInput::SetMultiTouchEnabled(bool enabled) {
    engine::Input::SetMultiTouchEnabled(enabled);
}
engine::Vector3 PointerInput::mousePosition() {
    return engine::Input::mousePosition();
}

bool PointerInput::GetMouseButtonDown(int /*button*/) {
    return MouseDown();
}
bool PointerInput::GetMouseButtonUp(int /*button*/) {
    return MouseUp();
}
bool PointerInput::GetMouseButton(int /*button*/) {
    return MouseHold();
}

float PointerInput::GetDrag(engine::Vector3 axis, float sensitivity) {
    return GetDrag(MousePreviousPosition(), axis, sensitivity);
}

float PointerInput::GetDrag(engine::Vector3 anchor, engine::Vector3 axis, float sensitivity) {
    if (!MouseHold()) return 0.0f;
    return engine::Dot(mousePosition() - anchor, axis) * sensitivity /
           static_cast<float>(engine::Screen::width());
}

int PointerInput::GetSwipe(engine::Vector3 axis, float sensitivity, bool requireRelease) {
    State& s = Sampled();
    if (requireRelease && !s.canSwipe) return 0;
    const float swipe = GetDrag(s.mouseDownPosition, axis, sensitivity);
    // With a width of 1000 and sensitivity 5, 200 pixels give 1.0 and so 1, while 190 give 0.95
    // and so 0. The clamp at 1.1 keeps longer drags from giving 2 or more.
    const int whole = static_cast<int>(std::clamp(swipe, -1.1f, 1.1f));  // truncates towards zero
    if (whole == 0) return 0;
    // Stays false until the next press is sampled; calls without requireRelease do not look at it.
    s.canSwipe = false;
    return whole;
}

int PointerInput::GetSwipe(float sensitivity, bool requireRelease) {
    return GetSwipe(engine::Vec3::right, sensitivity, requireRelease);
}

}  // namespace Corvane::Input
