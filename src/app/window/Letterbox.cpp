/*
 * Computes the centred viewport rectangle that keeps a fixed aspect, and gives an empty rectangle
 * when any size is not positive.
 */
#include "app/window/Letterbox.h"

#include <algorithm>
#include <cstdint>

namespace engine::frontend {

PixelRect Letterbox::Fit(int drawableWidth, int drawableHeight, int aspectWidth, int aspectHeight) {
    if (drawableWidth <= 0 || drawableHeight <= 0 || aspectWidth <= 0 || aspectHeight <= 0) return {};
    // Integer arithmetic so a window of exactly the aspect gets no 1-pixel bar.
    const std::int64_t widthForFullHeight = std::int64_t(drawableHeight) * aspectWidth / aspectHeight;
    PixelRect rect;
    // At 9:16, a 1000x800 drawable gives 450x800 at x 275; a 450x1000 one is narrower than the 562
    // needed and gives 450x800 at y 100.
    if (widthForFullHeight <= drawableWidth) {
        rect.width = std::max(1, static_cast<int>(widthForFullHeight));
        rect.height = drawableHeight;
    } else {
        rect.width = drawableWidth;
        rect.height = std::max(1, static_cast<int>(std::int64_t(drawableWidth) * aspectHeight / aspectWidth));
    }
    rect.x = (drawableWidth - rect.width) / 2;
    rect.y = (drawableHeight - rect.height) / 2;
    return rect;
}

}  // namespace engine::frontend
