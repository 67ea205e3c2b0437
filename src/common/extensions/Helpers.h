#pragma once
#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

// Small helpers of the game.
class Helpers {
public:
    // The nearest multiple of 5 (x mod 5 of 3 or 4 rounds up); negative x unchanged.
    static int RoundTo5(int x);
    // The same after truncating towards zero.
    static int RoundTo5(float x);

    // Sets the image's colour only when it differs noticeably (squared RGBA
    // distance of at least 0.0001), so an unchanged colour does not dirty the UI.
    static void SetColor(engine::Image& image, engine::Color color);

    // The content position that brings `child` into view: minus (the
    // viewport's local position + the child's), after a layout update of all
    // canvases. The engine has no scroll view class, so the caller passes the
    // scroll view's viewport.
    static engine::Vector2 GetPositionToBringChildIntoView(const engine::Transform& viewport,
                                                           const engine::Transform& child);
};
