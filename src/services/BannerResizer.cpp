/*
 * Sets the height once, in Awake, from the screen's dpi at that moment.
 */
#include "services/BannerResizer.h"

#include <algorithm>

#include "platform/input/Screen.h"
#include "platform/ui/RectTransform.h"

// 160 dpi gives 54 and 320 gives 108; from 330 up the height stays at 111 (111.375 rounded).
int BannerResizer::BannerHeight(float dpi) { return Mathf::RoundToInt(std::min(dpi, 330.0f) / 160.0f * 54.0f); }

void BannerResizer::Awake() {
    auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
    if (rect == nullptr) {
        Debug::LogWarning(fmt::format("BannerResizer {}: not on a UI rectangle", name()));
        return;
    }
    const Vector2 size = rect->sizeDelta();
    rect->SetSizeDelta(Vector2(size.x, static_cast<float>(BannerHeight(engine::Screen::dpi()))));
}
