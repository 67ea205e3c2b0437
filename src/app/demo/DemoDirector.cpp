/*
 * Reacts to the scene's start, button and clock: it focuses a text field once, then polls input
 * and recomputes the progress fill on each update.
 */
#include "app/demo/DemoDirector.h"

#include <fmt/format.h>

#include "platform/input/Input.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"

namespace demo {

void DemoDirector::OnButtonClicked() {
    ++clicks_;
    Debug::Log(fmt::format("demo: button clicked ({})", clicks_));
}

void DemoDirector::Start() {
    if (engine::InputField* field = focusField.Get()) {
        field->SetText(focusText);
        field->ActivateInputField();
        field->SetCaretPosition(static_cast<int>(focusText.size()));
    }
}

void DemoDirector::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Application::Quit();
    if (engine::Input::GetMouseButtonDown(0)) {
        const Vector3 p = engine::Input::mousePosition();
        Debug::Log(fmt::format("demo: pointer down at ({:.0f}, {:.0f})", p.x, p.y));
    }
    // Computed from total time, not summed per frame: with the defaults, 0.25 + 0.1 per second
    // reaches 1 after 7.5 seconds.
    if (engine::Image* fill = progressFill.Get()) fill->SetFillAmount(progressStart + progressPerSecond * Time::time());
}

}  // namespace demo
