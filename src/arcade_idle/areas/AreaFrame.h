#pragma once

#include "platform/core/Color.h"
#include "platform/ui/Image.h"

// The floor frames of item areas and money piles light up and fade back the same way.
namespace area_frame {

inline constexpr float kColorTime = 0.25f;

// Stops the frame's running colour change and eases it to `target`.
void TweenColor(engine::Image& frame, engine::Color target);

}  // namespace area_frame
