#pragma once
#include <string_view>

#include "platform/core/Math.h"

namespace engine {
class Button;
}

namespace engine::frontend {

// The active, interactable button called `name` whose centre lies on the
// screen with nothing above it there: what a finger on that spot would press.
// Walks the scene; for taps and key presses, not for every frame.
Button* FindReachableButton(std::string_view name);
// The centre of a button of an overlay canvas, in screen pixels (origin bottom-left).
Vector2 ScreenCentreOf(const Button& button);

}  // namespace engine::frontend
