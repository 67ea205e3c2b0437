#pragma once
#include "platform/Prelude.h"
#include "platform/tween/Sequence.h"

// Rocks a video icon: +15, -15, +15, 0 degrees about the screen axis, 0.25 s
// each, then a 0.5 s pause, for ever.
class VideoIconShake : public Behaviour {
public:
    engine::Sequence shakeSeq;

    void ShakeIcon();
    void StopShake();
};
