/*
 * Forwards static input queries to the InputSystem of the current engine and keeps no input state
 * of its own. The touch calls work on the list that system hands out, and GetTouch adds the range
 * check.
 */
#include "platform/input/Input.h"

#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace engine {

namespace {
// Looked up on each call and not cached, so a change of current engine also changes whose input is
// read.
InputSystem& System() {
    return Engine::Current().System<InputSystem>();
}
}  // namespace

bool Input::GetMouseButtonDown(int button) {
    return System().mouseButtonDown(button);
}
bool Input::GetMouseButton(int button) {
    return System().mouseButton(button);
}
bool Input::GetMouseButtonUp(int button) {
    return System().mouseButtonUp(button);
}

Vector3 Input::mousePosition() {
    const Vector2 p = System().mousePosition();
    return Vector3(p.x, p.y, 0.0f);
}

// Counts the same list GetTouch indexes, so within a frame each index below this count is valid
// there.
int Input::touchCount() {
    return static_cast<int>(System().touches().size());
}

// Returns a copy, so a touch the caller keeps does not follow later frames.
Touch Input::GetTouch(int index) {
    const auto& touches = System().touches();
    // With two touches, 0 and 1 pass while -1 and 2 throw.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        throw std::out_of_range(
            fmt::format("Input::GetTouch({}): there are {} touches", index, touches.size()));
    }
    return touches[static_cast<std::size_t>(index)];
}

bool Input::touchSupported() {
    return System().touchSupported();
}
bool Input::multiTouchEnabled() {
    return System().multiTouchEnabled();
}
void Input::SetMultiTouchEnabled(bool enabled) {
    System().SetMultiTouchEnabled(enabled);
}

bool Input::GetKeyDown(KeyCode key) {
    return System().keyDown(key);
}
bool Input::GetKey(KeyCode key) {
    return System().key(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return System().keyUp(key);
}
bool Input::anyKey() {
    return System().anyKey();
}
bool Input::anyKeyDown() {
    return System().anyKeyDown();
}
const std::string& Input::inputString() {
    return System().text();
}

}  // namespace engine
