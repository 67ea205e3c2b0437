/*
 * Swings an icon in an endless tween loop and can stop it again. The handle in shakeSeq links the
 * two calls.
 */
#include "services/VideoIconShake.h"

#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace Tween = engine::Tween;

void VideoIconShake::ShakeIcon() {
    Transform& icon = transform();
    icon.SetLocalRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    auto step = [&icon](float angle) {
        return Tween::LocalRotate(icon, Vector3(0.0f, 0.0f, angle), 0.25f).SetEase(engine::Ease::InOutQuad);
    };
    // A second call without StopShake leaves the first loop running beside the new one.
    shakeSeq = Tween::Sequence()
                   .Append(step(15.0f))
                   .Append(step(-15.0f))
                   .Append(step(15.0f))
                   .Append(step(0.0f))
                   .AppendInterval(0.5f)
                   .SetLoops(-1)
                   .SetTarget(*this);
}

void VideoIconShake::StopShake() {
    if (shakeSeq.IsActive()) {
        Debug::Log("Sequence tweening");
        shakeSeq.Kill();
    }
    // Killing the sequence can leave the icon in mid-swing, so its rotation is put back.
    transform().SetLocalRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}
