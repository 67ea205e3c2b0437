#pragma once
#include "platform/core/Math.h"
#include "platform/render/Camera.h"

namespace engine::frontend {

// What the passes need of one camera for one frame, worked out once.
struct CameraView {
    const Camera* camera = nullptr;
    Matrix4x4 view{1.0f};
    Matrix4x4 projection{1.0f};
    Matrix4x4 viewProjection{1.0f};
    Vector3 eye{0.0f};
    Vector3 right{1.0f, 0.0f, 0.0f};
    Vector3 up{0.0f, 1.0f, 0.0f};
    Vector3 forward{0.0f, 0.0f, 1.0f};
    Camera::Culling culling;

    static CameraView Of(const Camera& camera);
};

}  // namespace engine::frontend
