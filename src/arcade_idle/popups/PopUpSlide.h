#pragma once

#include "platform/ui/RectTransform.h"

// The slide of every arcade idle panel: in to anchored x 0, out past the
// right edge.
namespace popup_slide {

inline constexpr float kShownX = 0.0f;
inline constexpr float kHiddenX = 1500.0f;
inline constexpr float kSlideTime = 0.5f;

void SlideTo(engine::RectTransform& panel, float x);

}  // namespace popup_slide
