#pragma once
#include "platform/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen this frame; positions in pixels, origin bottom-left.
// A finger is reported in its Ended (or Canceled) frame and gone the next.
struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f, 0.0f};
    Vector2 deltaPosition{0.0f, 0.0f};  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
