/*
 * Kills the frame's old colour tween before starting the next, so two never drive one image.
 */
#include "arcade_idle/areas/AreaFrame.h"

#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"

namespace area_frame {

void TweenColor(engine::Image& frame, engine::Color target) {
    engine::Tween::Kill(frame);
    engine::Tween::Color(frame, target, kColorTime).SetEase(engine::Ease::InOutQuad);
}

}  // namespace area_frame
