/*
 * Slides the element between inPos and inPos + offset, with at most one slide in anim and one
 * delayed start in cond. Awake moves a hidden element to the offset position, so Record must have
 * taken inPos earlier.
 */
#include "presentation/ui_animation/UITranslateAnim.h"

#include "common/conditionals/Conditional.h"
#include "platform/core/GameObject.h"

namespace Ambergrid::Runtime::UI::Animations {

using Ambergrid::Modules::Conditional;

engine::RectTransform* UITranslateAnim::Rect() {
    if (_t == nullptr) _t = dynamic_cast<engine::RectTransform*>(&transform());
    return _t.Get();
}

void UITranslateAnim::Record() {
    // Drops the cached rect so that Rect looks it up again on this object.
    _t = nullptr;
    if (auto* rect = Rect()) inPos = engine::Vector3(rect->anchoredPosition(), 0.0f);
}

void UITranslateAnim::Awake() {
    if (initiallyVisible) return;
    if (auto* rect = Rect()) rect->SetAnchoredPosition(engine::Vector2(inPos + offset));
}

void UITranslateAnim::OnDestroy() {
    Cancel();
    StopAnimation(anim);
}

void UITranslateAnim::FadeIn() {
    const float wait = delay.Value();
    if (wait < 0.0f) {
        SlideTo(inPos);
        return;
    }
    // A repeated fade-in replaces the pending one, so the wait starts over.
    Cancel();
    cond = Conditional::Wait(wait).UnscaledTime(useUnscaledTime).OwnedBy(this).Do([this] {
        cond.Reset();
        SlideTo(inPos);
    });
}

void UITranslateAnim::FadeOut() {
    // Without this, a fade-in still waiting would slide the element back in after it was hidden.
    Cancel();
    SlideTo(inPos + offset);
}

void UITranslateAnim::Cancel() {
    cond.Cancel();
    cond.Reset();
}

void UITranslateAnim::SlideTo(engine::Vector3 to) {
    engine::RectTransform* rect = Rect();
    if (rect == nullptr) return;
    // The slide takes the full duration whatever the distance: interrupted halfway through an
    // offset of 200, it covers the remaining 100 in the same time.
    Play<engine::Vector3>(
        anim,
        [target = _t](engine::Vector3 v) {
            if (auto* r = target.Get()) r->SetAnchoredPosition(engine::Vector2(v));
        },
        engine::Vector3(rect->anchoredPosition(), 0.0f), to, curve, useUnscaledTime);
}

}  // namespace Ambergrid::Runtime::UI::Animations
