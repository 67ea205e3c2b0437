#pragma once

namespace engine {

// The screen (or window) size in pixels and its density, as last reported by
// the input source; 540 x 960 at 160 dpi until one says otherwise.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
};

}  // namespace engine
