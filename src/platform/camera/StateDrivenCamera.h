#pragma once
#include <string>
#include <vector>

#include "platform/animator/Animator.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {

// Makes one virtual camera live per animator state: when the animator's layer
// enters a state listed here, that state's camera is enabled and every other
// listed camera disabled, so the brain blends to it. States not listed leave
// the cameras as they are. Checked in LateUpdate, after the animators have
// moved (so a Play in Update switches in the same frame) and before the brain.
class StateDrivenCamera : public Behaviour {
public:
    static constexpr int kExecutionOrder = 900;

    struct Instruction {
        std::string state;  // the state's name ("Main") or "Layer.State"
        Ref<VirtualCamera> camera;
    };

    Ref<Animator> animator;
    int layer = 0;
    std::vector<Instruction> instructions;

    // The camera of the state applied last (null before any listed state).
    Ref<VirtualCamera> ActiveCamera() const { return active_; }

    void LateUpdate() override;

private:
    int appliedState_ = 0;
    bool applied_ = false;
    Ref<VirtualCamera> active_;
};

}  // namespace engine
