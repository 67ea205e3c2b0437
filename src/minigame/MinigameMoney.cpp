#include "minigame/MinigameMoney.h"

#include "platform/tween/Easing.h"
#include "platform/tween/TransformTweens.h"

namespace Tween = engine::Tween;

void MinigameMoney::Rotate(bool right, float delay) {
    Transform& t = transform();
    Tween::LocalRotate(t, {0.0f, 0.0f, right ? 180.0f : -180.0f}, 0.5f, engine::RotateMode::FastBeyond360)
        .SetRelative()
        .SetDelay(delay);
    // x and z only: the thickness stays what the bill has when the widening starts.
    Tween::ScaleX(t, 1.5f, 0.3f).SetDelay(delay + 0.3f).SetEase(engine::Ease::OutBack);
    Tween::ScaleZ(t, 1.5f, 0.3f).SetDelay(delay + 0.3f).SetEase(engine::Ease::OutBack);
}
