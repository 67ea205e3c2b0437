#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Prelude.h"
#include "platform/render/Material.h"

namespace engine {
class Image;
class InputField;
}  // namespace engine

namespace demo {

// Runs the demo scene: owns its materials, fills the progress bar over time,
// counts clicks on its button, reports presses of the pointer (so a click sent
// to the window can be seen reaching the engine) and quits on Escape.
class DemoDirector : public Behaviour {
public:
    Ref<engine::Image> progressFill;
    // A field to focus on the first frame with this text in it.
    Ref<engine::InputField> focusField;
    std::string focusText;
    float progressStart = 0.25f;
    float progressPerSecond = 0.1f;
    std::vector<std::unique_ptr<engine::Material>> materials;

    int clicks() const { return clicks_; }
    // Bound to the HUD button.
    void OnButtonClicked();

    void Start() override;
    void Update() override;

private:
    int clicks_ = 0;
};

}  // namespace demo
