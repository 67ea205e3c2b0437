/*
 * Blends one graphic's colour between two fixed ends, through a single animation slot so that two
 * blends never write the colour at once. Awake applies the hidden colour, so Record has to take
 * the shown one before that.
 */
#include "presentation/ui_animation/UIAlphaAnim.h"

#include "common/conditionals/Conditional.h"
#include "platform/core/GameObject.h"

namespace Ambergrid::Runtime::UI::Animations {

using Ambergrid::Modules::Conditional;

void UIAlphaAnim::Record() {
    graphic = GetComponent<engine::Graphic>();
    if (auto* g = graphic.Get()) inColor = g->color();
}

void UIAlphaAnim::Awake() {
    if (graphic == nullptr) graphic = GetComponent<engine::Graphic>();
    if (!initiallyVisible) {
        if (auto* g = graphic.Get()) g->SetColor(outColor);
    }
}

void UIAlphaAnim::FadeIn() {
    const float wait = delay.Value();
    // A delay of exactly 0 still goes through the Conditional below; only a negative one starts
    // the blend within this call.
    if (wait < 0.0f) {
        BlendTo(outColor, inColor);
        return;
    }
    // Owned by this component, so a start due after it is gone never runs.
    Conditional::Wait(wait).UnscaledTime(Unscaled()).OwnedBy(this).Do([this] {
        BlendTo(outColor, inColor);
    });
}

void UIAlphaAnim::FadeOut() {
    BlendTo(inColor, outColor);
}

// Starts from the given colour rather than the graphic's current one, over the base class's
// duration.
void UIAlphaAnim::BlendTo(engine::Color from, engine::Color to) {
    Play<engine::Color>(
        anim,
        [target = graphic](engine::Color c) {
            if (auto* g = target.Get()) g->SetColor(c);
        },
        from, to, curve, Unscaled());
}

}  // namespace Ambergrid::Runtime::UI::Animations
