#pragma once
#include "platform/core/Ref.h"
#include "platform/tween/Easing.h"

namespace engine {

class VirtualCamera;

// How the brain moves from one live camera to the next. A time of 0 cuts.
struct CameraBlend {
    Ease ease = Ease::InOutQuad;
    float time = 1.0f;
};

// A blend for one pair of cameras; a null end matches any camera. The most
// specific match wins: both ends, then the `to` end, then the `from` end.
struct CameraBlendOverride {
    Ref<VirtualCamera> from;
    Ref<VirtualCamera> to;
    CameraBlend blend;
};

}  // namespace engine
