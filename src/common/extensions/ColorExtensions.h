/*
 * Builds a new colour from a by-value copy, so the caller's colour stays as it was and the result
 * must be used. Channel values pass through without clamping.
 */
#pragma once
#include "platform/core/Color.h"

namespace Ambergrid::Runtime::Extensions {

class ColorExtensions {
public:
    // Copies of a colour with one channel replaced.
    static engine::Color AsTransparent(engine::Color c) {
        // Keeps r, g and b, so (0.2, 0.4, 0.6, 0.5) becomes (0.2, 0.4, 0.6, 0).
        return {c.r, c.g, c.b, 0.0f};
    }
    static engine::Color AsOpaque(engine::Color c) {
        return {c.r, c.g, c.b, 1.0f};
    }
    static engine::Color WithRed(engine::Color c, float r) {
        return {r, c.g, c.b, c.a};
    }
    static engine::Color WithGreen(engine::Color c, float g) {
        return {c.r, g, c.b, c.a};
    }
    static engine::Color WithBlue(engine::Color c, float b) {
        return {c.r, c.g, b, c.a};
    }
    static engine::Color WithAlpha(engine::Color c, float a) {
        return {c.r, c.g, c.b, a};
    }
};

}  // namespace Ambergrid::Runtime::Extensions
