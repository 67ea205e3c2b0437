#pragma once

#include "platform/Prelude.h"
#include "run/movement/MyVCam.h"

namespace engine {
class Animator;
class Camera;
class CameraBrain;
}

// The camera rig: switches the live view by playing the rig animator's state
// named like the view; the brain on the main camera blends to it.
class CameraBehaviour : public engine::Behaviour {
public:
    Ref<engine::Camera> mainCam;
    Ref<engine::CameraBrain> brain;
    Ref<engine::Animator> animator;

    void Awake() override;
    void SetCamera(MyVCam cam);
};
