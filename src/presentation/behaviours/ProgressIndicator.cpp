/*
 * Start fixes both ranges once, the z span from player to finish and 45 % of the bar's width on
 * either side of 0; Update then maps the player's current z from one to the other and leaves the
 * marker's y alone.
 */
#include "presentation/behaviours/ProgressIndicator.h"

#include "platform/core/GameObject.h"

namespace Ambergrid::Runtime::Utility {

void ProgressIndicator::Start() {
    if (progressBar == nullptr && transform().parent() != nullptr) {
        progressBar = dynamic_cast<engine::RectTransform*>(transform().parent());
    }
    if (rectTransform == nullptr)
        rectTransform = dynamic_cast<engine::RectTransform*>(&transform());
    if (auto* p = player.Get()) fromMin = p->position().z;
    if (auto* f = finishPoint.Get()) fromMax = f->position().z;
    const float width = progressBar != nullptr ? progressBar->rect().width : 0.0f;
    toMin = -0.45f * width;
    toMax = 0.45f * width;
}

void ProgressIndicator::Update() {
    auto* rect = rectTransform.Get();
    auto* p = player.Get();
    if (rect == nullptr || p == nullptr) return;
    // A finish at the start has no span to map: keep the marker at the start.
    const float span = fromMax - fromMin;
    // For a bar 200 wide, toMin is -90 and toMax 90; with z running from 0 to 100, a player at 75
    // gives -90 + 75 * 180 / 100 = 45.
    const float x =
        span != 0.0f ? toMin + (p->position().z - fromMin) * (toMax - toMin) / span : toMin;
    rect->SetAnchoredPosition(engine::Vector2(x, rect->anchoredPosition().y));
}

}  // namespace Ambergrid::Runtime::Utility
