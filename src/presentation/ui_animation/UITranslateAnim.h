#pragma once
#include <memory>

#include "common/conditionals/ConditionalHandle.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "presentation/ui_animation/UIAnimation.h"

namespace Ambergrid::Modules {
class Conditional;
}

namespace Ambergrid::Runtime::UI::Animations {

// Shows by sliding the element to its laid-out anchored position, hides by
// sliding it to that position + offset. Both slide from where the element is,
// so a fade that interrupts another carries on smoothly.
class UITranslateAnim : public UIAnimation {
public:
    engine::AnimationCurve curve;
    engine::Vector3 offset{0.0f};
    bool initiallyVisible = false;
    // The shown anchored position (z = 0) and the element (see Record).
    engine::Vector3 inPos{0.0f};
    engine::Ref<engine::RectTransform> _t;
    std::shared_ptr<Ambergrid::Modules::TypedAnimation<engine::Vector3>> anim;
    // The pending delayed fade-in; empty once it ran or was cancelled.
    Ambergrid::Modules::ConditionalHandle cond;

    // Takes the shown position from the element as it stands.
    void Record();

    void FadeIn() override;
    void FadeOut() override;
    // Drops a pending delayed fade-in.
    void Cancel();

    void Awake() override;
    void OnDestroy() override;

private:
    void SlideTo(engine::Vector3 to);
    engine::RectTransform* Rect();
};

}  // namespace Ambergrid::Runtime::UI::Animations
