#pragma once
#include <vector>

#include "platform/camera/CameraBlend.h"
#include "platform/camera/CameraPose.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

namespace engine {

// Sits on the main camera and, in LateUpdate, poses it (transform and field of
// view) from the live virtual camera. When the live camera changes it blends
// from the view on screen to the new camera's over the blend time: the frame
// of the switch still shows the old view, `time` seconds later the new one
// exactly. The blend follows both cameras as they move; a switch during a
// blend starts from the in-between view. The first live camera is cut to.
// With no live camera the camera stays where it was.
class CameraBrain : public Behaviour {
public:
    // After other LateUpdates (rigs, the state-driven switch) have moved the cameras.
    static constexpr int kExecutionOrder = 1000;

    CameraBlend defaultBlend;
    std::vector<CameraBlendOverride> customBlends;
    bool ignoreTimeScale = false;
    // The camera whose field of view is set; this object's Camera when left unset.
    Ref<Camera> outputCamera;

    Ref<VirtualCamera> ActiveVirtualCamera() const { return live_; }
    bool IsBlending() const { return blending_; }
    // The pose applied last.
    const CameraPose& pose() const { return pose_; }
    // The blend used from one camera to another (the default when no override matches).
    CameraBlend BlendFor(const VirtualCamera* from, const VirtualCamera& to) const;

    void Awake() override;
    void LateUpdate() override;

private:
    void Apply(const CameraPose& pose);

    Ref<VirtualCamera> live_;
    Ref<VirtualCamera> blendFrom_;  // followed while it exists
    CameraPose fromPose_;           // the source's last pose
    CameraBlend blend_;
    double blendElapsed_ = 0.0;  // frame times summed in double, as the tweens do
    bool blending_ = false;
    bool fromFollowsCamera_ = false;
    CameraPose pose_;
    bool hasPose_ = false;
};

}  // namespace engine
