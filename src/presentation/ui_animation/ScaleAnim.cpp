/*
 * Both fades go through ScaleTo, which writes the scale through one animation slot, so a new fade
 * stops the running one. Each starts at its fixed end scale, not at the element's current scale.
 */
#include "presentation/ui_animation/ScaleAnim.h"

#include <utility>

namespace Ambergrid::Runtime::UI::Animations {

void ScaleAnim::Record() {
    _t = &transform();
    inScale = transform().localScale();
}

// Overwrites the element's scale when it starts hidden, so Record has to run before this to
// capture the shown scale.
void ScaleAnim::Awake() {
    if (_t == nullptr) _t = &transform();
    if (!initiallyVisible) _t->SetLocalScale(outScale);
}

void ScaleAnim::FadeInAndDo(Action act) {
    ScaleTo(outScale, inScale, std::move(act));
}

void ScaleAnim::FadeOutAndDo(Action act) {
    ScaleTo(inScale, outScale, std::move(act));
}

void ScaleAnim::ScaleTo(engine::Vector3 from, engine::Vector3 to, Action act) {
    if (_t == nullptr) _t = &transform();
    Play<engine::Vector3>(
        anim,
        [target = _t](engine::Vector3 v) {
            if (auto* t = target.Get()) t->SetLocalScale(v);
        },
        from, to, curve, useUnscaledTime, std::move(act));
}

}  // namespace Ambergrid::Runtime::UI::Animations
