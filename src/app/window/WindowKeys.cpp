#include "app/window/WindowKeys.h"

#include "app/window/UiReach.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"

namespace engine::frontend {

void WindowKeys::BeginFrame() {
    if (!Engine::Current().System<InputSystem>().keyDown(KeyCode::Escape)) return;
    // A key press, not a frame: looking the buttons up costs nothing per frame.
    if (Button* close = FindReachableButton("CloseButton")) {
        close->Press();
        return;
    }
    if (FindReachableButton("PlayButton") != nullptr) {
        Debug::Log("window: Escape on the start screen, quitting");
        Application::Quit();
    }
}

}  // namespace engine::frontend
