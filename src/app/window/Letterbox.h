#pragma once

namespace engine::frontend {

// A pixel rectangle with its origin at the bottom-left, as GL viewports are.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// Fits the game's portrait picture into a window of any shape: the largest
// rectangle of the game's aspect centred in the drawable, bars elsewhere.
struct Letterbox {
    static PixelRect Fit(int drawableWidth, int drawableHeight, int aspectWidth = 9, int aspectHeight = 16);
};

}  // namespace engine::frontend
