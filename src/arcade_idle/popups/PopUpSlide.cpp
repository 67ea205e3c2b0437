#include "arcade_idle/popups/PopUpSlide.h"

#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"

namespace popup_slide {

void SlideTo(engine::RectTransform& panel, float x) {
    // A slide that reverses one still running must not be overtaken by it.
    engine::Tween::Kill(panel);
    engine::Tween::AnchorPosX(panel, x, kSlideTime).SetEase(engine::Ease::InOutQuad);
}

}  // namespace popup_slide
