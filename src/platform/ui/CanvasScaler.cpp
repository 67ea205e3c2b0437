/*
 * Works out how many screen pixels one canvas unit takes and hands that to the root canvas beside
 * the scaler. OnEnable registers with the CanvasSystem, which calls Handle each frame; Handle
 * skips nested canvases and pushes the result of ComputeScaleFactor.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"

namespace engine {

// The system holds scalers by raw pointer, so one destroyed while registered has to take itself
// out.
CanvasScaler::~CanvasScaler() {
    if (!registered_) return;
    if (Engine* engine = Engine::TryCurrent()) {
        if (auto* system = engine->FindSystem<CanvasSystem>()) system->Remove(*this);
    }
}

Canvas* CanvasScaler::canvas() const {
    // Asked every frame: the canvas beside it is looked up again only once gone.
    if (Canvas* kept = canvas_.Get()) return kept;
    Canvas* found = GetComponent<Canvas>();
    canvas_ = found;
    return found;
}

float CanvasScaler::ComputeScaleFactor() const {
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor;
        case ScaleMode::ConstantPhysicalSize: {
            const float dpi = Screen::dpi() > 0.0f ? Screen::dpi() : fallbackScreenDPI;
            return physicalUnitsPerInch > 0.0f ? dpi / physicalUnitsPerInch : 1.0f;
        }
        case ScaleMode::ScaleWithScreenSize:
            break;
    }
    // Keeps zero out of the divisions and the logarithms below; a scale of 1 stands in until sizes
    // are usable.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || width <= 0.0f ||
        height <= 0.0f) {
        return 1.0f;
    }
    const float byWidth = width / referenceResolution.x;
    const float byHeight = height / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending in log space treats doubling and halving alike.
    const float match = Mathf::Clamp01(matchWidthOrHeight);
    // Asked every frame; the logarithms are redone only when the screen or the match changes.
    if (byWidth != blend_.byWidth || byHeight != blend_.byHeight || match != blend_.match) {
        // With byWidth 2, byHeight 0.5 and match 0.5 the logs 1 and -1 cancel, giving scale 1,
        // where a plain average would give 1.25.
        const float logScale = std::log2(byWidth) * (1.0f - match) + std::log2(byHeight) * match;
        blend_ = {byWidth, byHeight, match, std::exp2(logScale)};
    }
    return blend_.scale;
}

// The scale factor is set anew on each call, so a value written to the canvas by hand lasts only
// until the next one.
void CanvasScaler::Handle() {
    Canvas* target = canvas();
    if (target == nullptr || !target->isRootCanvas()) return;
    target->referencePixelsPerUnit = referencePixelsPerUnit;
    target->SetScaleFactor(ComputeScaleFactor());
}

void CanvasScaler::OnEnable() {
    Engine::Current().System<CanvasSystem>().Add(*this);
    registered_ = true;
    Handle();
}

void CanvasScaler::OnDisable() {
    if (registered_) {
        registered_ = false;
        if (auto* system = Engine::Current().FindSystem<CanvasSystem>()) system->Remove(*this);
    }
    // With no scaler driving it the canvas goes back to one pixel per unit.
    if (Canvas* target = canvas()) target->SetScaleFactor(1.0f);
}

}  // namespace engine
