#pragma once

namespace Ambergrid::Runtime::Inputs {

// Which screen dimension scales a drag or a swipe.
enum class InputScaleMode {
    SensitivityPerWidth = 0,
    SensitivityPerHeight = 1,
};

}  // namespace Ambergrid::Runtime::Inputs
