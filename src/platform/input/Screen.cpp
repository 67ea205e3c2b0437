/*
 * Reads the metrics from the current engine's InputSystem on every call, caching nothing, so an
 * engine must be current first.
 */
#include "platform/input/Screen.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace engine {

int Screen::width() {
    return Engine::Current().System<InputSystem>().screen().width;
}
int Screen::height() {
    return Engine::Current().System<InputSystem>().screen().height;
}
float Screen::dpi() {
    return Engine::Current().System<InputSystem>().screen().dpi;
}

}  // namespace engine
