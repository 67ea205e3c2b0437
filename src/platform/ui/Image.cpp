/*
 * Stores an image's sprite and fill settings, raising the graphic's version so its geometry is
 * rebuilt, and works out the rects that follow from them. The sprite and fill amount setters
 * ignore an unchanged value; the other setters raise the version on every call.
 */
#include "platform/ui/Image.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/data/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

Image::~Image() = default;

// The pointer is kept raw and the image never deletes the sprite.
void Image::SetSprite(Sprite* sprite) {
    if (sprite == sprite_) return;
    sprite_ = sprite;
    SetVerticesDirty();
}

void Image::SetOverrideSprite(Sprite* sprite) {
    if (sprite == overrideSprite_) return;
    overrideSprite_ = sprite;
    SetVerticesDirty();
}

void Image::SetType(Type type) {
    type_ = type;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    fillMethod_ = method;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    fillOrigin_ = origin;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    const float clamped = Mathf::Clamp01(amount);
    // Compared after clamping, so setting 1.5 on a full image changes nothing and costs no
    // rebuild.
    if (clamped == fillAmount_) return;
    fillAmount_ = clamped;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool clockwise) {
    fillClockwise_ = clockwise;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool fill) {
    fillCenter_ = fill;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    preserveAspect_ = preserve;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    const Sprite* shown = activeSprite();
    if (shown == nullptr) return;
    const Canvas* owner = canvas();
    const float referencePpu = owner != nullptr ? owner->referencePixelsPerUnit : 100.0f;
    // A 64 by 32 sprite at 50 pixels per unit, under a reference of 100, gets ratio 2 and becomes
    // 128 by 64. A sprite with no positive density keeps its own size.
    const float ratio = shown->pixelsPerUnit > 0.0f ? referencePpu / shown->pixelsPerUnit : 1.0f;
    RectTransform& rt = rectTransform();
    // With the anchors together, the size delta is the full size instead of an addition to a
    // stretched span.
    rt.SetAnchorMax(rt.anchorMin());
    rt.SetSizeDelta(shown->size * ratio);
    SetVerticesDirty();
}

Rect Image::FilledRect(Rect* uv) const {
    const Transform& t = transform();
    Rect area = t.isRect() ? static_cast<const RectTransform&>(t).rect() : Rect{};
    Rect share{0.0f, 0.0f, 1.0f, 1.0f};
    const bool linear =
        fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical;
    if (type_ == Type::Filled && linear) {
        const bool horizontal = fillMethod_ == FillMethod::Horizontal;
        // Right and Top share the value 1, so one test serves both directions; other values fill
        // from the near side.
        const bool fromFar = fillOrigin_ == 1;  // Right or Top
        if (horizontal) {
            share.width = fillAmount_;
            if (fromFar) share.x = 1.0f - fillAmount_;
        } else {
            share.height = fillAmount_;
            if (fromFar) share.y = 1.0f - fillAmount_;
        }
        // For x -50, width 200 and a fill of 0.25 from the right, the share starts at 0.75, giving
        // x 100 and width 50.
        area = Rect{area.x + share.x * area.width, area.y + share.y * area.height,
                    share.width * area.width, share.height * area.height};
    }
    if (uv != nullptr) *uv = share;
    return area;
}

}  // namespace engine
