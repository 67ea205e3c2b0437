#pragma once
#include <vector>

#include "platform/Prelude.h"
#include "platform/ui/PointerEventData.h"

namespace engine {
class Button;
class VirtualInput;
}  // namespace engine

namespace autoplay {

// The bot's one finger on the virtual input: taps on buttons where they are
// on screen, and presses held and dragged for swipes and sticks. Nothing it
// does reaches the game except through the input system.
class Finger {
public:
    explicit Finger(engine::VirtualInput& input) : input_(input) {}

    // Shown, interactable and the top-most thing under its centre: what a
    // person could press right now.
    bool CanPress(engine::Button* button);
    static Vector2 CentreOf(engine::Button& button);

    // Lifts the finger if it is down, then taps the button's centre.
    void Tap(engine::Button& button);
    void Press(Vector2 at);
    void MoveTo(Vector2 at);
    void Lift();

    bool down() const;
    Vector2 position() const;

private:
    engine::VirtualInput& input_;
    std::vector<engine::RaycastResult> hits_;
};

}  // namespace autoplay
