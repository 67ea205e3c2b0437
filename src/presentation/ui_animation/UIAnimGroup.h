#pragma once
#include <vector>

#include "common/conditionals/ConditionalHandle.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Canvas.h"
#include "presentation/ui_animation/UIAnimation.h"

namespace Ambergrid::Modules {
class Conditional;
}

namespace Ambergrid::Runtime::UI::Animations {

// Shows or hides a set of UI animations together and switches their canvas
// on before showing and off `duration` seconds after hiding.
class UIAnimGroup : public engine::Behaviour {
public:
    bool onStart = false;
    bool includeChildrenGroups = false;
    std::vector<engine::Ref<UIAnimation>> animations;
    engine::Ref<engine::Canvas> canvas;
    std::vector<engine::Ref<UIAnimGroup>> childrenGroups;
    // Seconds after a fade-out at which the canvas goes off.
    float duration = 0.35f;

    void FadeIn();
    void FadeOut();
    void Fade(bool e) {
        if (e) {
            FadeIn();
        } else {
            FadeOut();
        }
    }

    void OnEnable() override;
    void OnDestroy() override { CancelCanvasOff(); }

private:
    void CancelCanvasOff();
    Ambergrid::Modules::ConditionalHandle canvasOff_;
};

}  // namespace Ambergrid::Runtime::UI::Animations
