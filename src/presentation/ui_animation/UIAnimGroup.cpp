/*
 * Passes a fade on to the listed animations and, if asked, to child groups, which handle their own
 * canvases in the same way. The canvas outlives a fade-out by a timer held in canvasOff_, which a
 * new fade-in or destruction cancels.
 */
#include "presentation/ui_animation/UIAnimGroup.h"

#include "common/conditionals/Conditional.h"

namespace Ambergrid::Runtime::UI::Animations {

using Ambergrid::Modules::Conditional;

void UIAnimGroup::OnEnable() {
    if (onStart) FadeIn();
}

void UIAnimGroup::FadeIn() {
    // A fade-out shortly before must not switch the canvas off under the
    // elements that are showing again.
    CancelCanvasOff();
    if (auto* c = canvas.Get()) c->SetEnabled(true);
    for (auto& animation : animations) {
        if (auto* a = animation.Get()) a->FadeIn();
    }
    if (!includeChildrenGroups) return;
    for (auto& group : childrenGroups) {
        if (auto* g = group.Get()) g->FadeIn();
    }
}

void UIAnimGroup::FadeOut() {
    for (auto& animation : animations) {
        if (auto* a = animation.Get()) a->FadeOut();
    }
    if (canvas != nullptr) {
        // A second fade-out restarts the wait, so one switch-off at most is pending.
        CancelCanvasOff();
        // Uses this group's own duration, not those of its animations; an animation that lasts
        // longer is cut off when the canvas goes dark.
        canvasOff_ = Conditional::Wait(duration).OwnedBy(this).Do([this] {
            canvasOff_.Reset();
            if (auto* c = canvas.Get()) c->SetEnabled(false);
        });
    }
    if (!includeChildrenGroups) return;
    for (auto& group : childrenGroups) {
        if (auto* g = group.Get()) g->FadeOut();
    }
}

void UIAnimGroup::CancelCanvasOff() {
    canvasOff_.Cancel();
    canvasOff_.Reset();
}

}  // namespace Ambergrid::Runtime::UI::Animations
