#pragma once

// Sides of the run: -1 is the left hand, +1 the right one.
enum class SwipeDirection : int { Left = -1, None = 0, Right = 1 };
