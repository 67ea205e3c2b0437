#pragma once
#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "presentation/ui_animation/UIAnimation.h"

namespace Ambergrid::Runtime::UI::Animations {

// Shows by scaling the element up to inScale, hides by scaling to outScale.
class ScaleAnim : public UIAnimation {
public:
    engine::AnimationCurve curve;
    engine::Vector3 outScale{0.0f};
    bool initiallyVisible = false;
    // The shown scale and the element, as laid out (see Record).
    engine::Vector3 inScale{1.0f};
    engine::Ref<engine::Transform> _t;
    std::shared_ptr<Ambergrid::Modules::TypedAnimation<engine::Vector3>> anim;

    // Takes the shown state from the element as it stands (what the editor
    // records when the component is edited).
    void Record();

    void FadeIn() override { FadeInAndDo({}); }
    void FadeOut() override { FadeOutAndDo({}); }
    void FadeInAndDo(Action act);
    void FadeOutAndDo(Action act);

    void Awake() override;
    void OnDestroy() override { StopAnimation(anim); }

private:
    void ScaleTo(engine::Vector3 from, engine::Vector3 to, Action act);
};

}  // namespace Ambergrid::Runtime::UI::Animations
