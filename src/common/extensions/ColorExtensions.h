#pragma once
#include "platform/core/Color.h"

namespace Ambergrid::Runtime::Extensions {

// Copies of a colour with one channel replaced.
inline engine::Color AsTransparent(engine::Color c) {
    return {c.r, c.g, c.b, 0.0f};
}
inline engine::Color AsOpaque(engine::Color c) {
    return {c.r, c.g, c.b, 1.0f};
}
inline engine::Color WithRed(engine::Color c, float r) {
    return {r, c.g, c.b, c.a};
}
inline engine::Color WithGreen(engine::Color c, float g) {
    return {c.r, g, c.b, c.a};
}
inline engine::Color WithBlue(engine::Color c, float b) {
    return {c.r, c.g, b, c.a};
}
inline engine::Color WithAlpha(engine::Color c, float a) {
    return {c.r, c.g, c.b, a};
}

}  // namespace Ambergrid::Runtime::Extensions
