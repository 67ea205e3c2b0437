#pragma once
#include "common/input/InputScaleMode.h"
#include "platform/input/Screen.h"

namespace Ambergrid::Runtime::Inputs {

// The screen dimension, in pixels, that a scale mode divides by.
inline float ScreenScale(InputScaleMode mode) {
    return static_cast<float>(mode == InputScaleMode::SensitivityPerHeight
                                  ? engine::Screen::height()
                                  : engine::Screen::width());
}

}  // namespace Ambergrid::Runtime::Inputs
