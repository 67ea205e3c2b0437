#pragma once
#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "presentation/ui_animation/UIAnimation.h"

namespace Ambergrid::Runtime::UI::Animations {

// Shows by blending the graphic's colour to inColor, hides by blending to
// outColor (usually the same colour with alpha 0).
class UIAlphaAnim : public UIAnimation {
public:
    engine::AnimationCurve curve;
    engine::Color outColor = engine::Color::clear();
    bool unscaledTime = false;
    bool initiallyVisible = false;
    // The shown colour and the graphic, as laid out (see Record).
    engine::Color inColor = engine::Color::white();
    engine::Ref<engine::Graphic> graphic;
    std::shared_ptr<Ambergrid::Modules::TypedAnimation<engine::Color>> anim;

    // Takes the shown state from the element's graphic as it stands.
    void Record();

    // Starts after `delay` seconds unless the delay is negative; the delayed
    // start cannot be called off.
    void FadeIn() override;
    void FadeOut() override;

    void Awake() override;
    void OnDestroy() override { StopAnimation(anim); }

private:
    void BlendTo(engine::Color from, engine::Color to);
    bool Unscaled() const { return useUnscaledTime || unscaledTime; }
};

}  // namespace Ambergrid::Runtime::UI::Animations
