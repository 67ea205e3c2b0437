/*
 * Rounds numbers to multiples of 5, skips colour writes that change almost nothing, and works out
 * a scroll position from current layout data.
 */
#include "common/extensions/Helpers.h"

#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

int Helpers::RoundTo5(int x) {
    if (x < 0) return x;
    const int r = x % 5;
    // 12 leaves 2 and gives 10; 13 leaves 3 and gives 15.
    return r <= 2 ? x - r : x - r + 5;
}

int Helpers::RoundTo5(float x) {
    // 7.9 becomes 7 first and so gives 5.
    return RoundTo5(static_cast<int>(x));
}

void Helpers::SetColor(engine::Image& image, engine::Color color) {
    const engine::Color current = image.color();
    const float dr = current.r - color.r;
    const float dg = current.g - color.g;
    const float db = current.b - color.b;
    const float da = current.a - color.a;
    if (dr * dr + dg * dg + db * db + da * da >= 0.0001f) image.SetColor(color);
}

engine::Vector2 Helpers::GetPositionToBringChildIntoView(const engine::Transform& viewport,
                                                         const engine::Transform& child) {
    // Must come before the positions are read, or they could predate pending layout changes.
    engine::Canvas::ForceUpdateCanvases();
    const engine::Vector3 sum = viewport.localPosition() + child.localPosition();
    return {-sum.x, -sum.y};
}
