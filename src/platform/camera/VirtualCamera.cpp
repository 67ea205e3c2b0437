/*
 * Computes a camera's pose on demand from its transform and optional targets, and keeps the
 * registry in step with enabling and disabling.
 */
#include "platform/camera/VirtualCamera.h"

#include "platform/camera/VirtualCameraRegistry.h"

namespace engine {

CameraPose VirtualCamera::State() const {
    const Transform& own = transform();
    CameraPose pose;
    pose.fieldOfView = fieldOfView;
    if (const Transform* target = follow.Get()) {
        pose.position = target->position() +
                        (offsetInFollowSpace ? target->rotation() * followOffset : followOffset);
    } else {
        pose.position = own.position();
    }
    pose.rotation = own.rotation();
    if (const Transform* target = lookAt.Get()) {
        // Measured from the final position, so the follow offset must already be applied.
        const Vector3 direction = target->position() + lookAtOffset - pose.position;
        // A target closer than about 1e-6 units gives no usable direction, so the camera's own
        // rotation stays.
        if (SqrMagnitude(direction) > 1e-12f) pose.rotation = LookRotation(direction, worldUp);
    }
    return pose;
}

bool VirtualCamera::IsLive() const {
    const VirtualCameraRegistry* registry = VirtualCameraRegistry::Find();
    return registry != nullptr && registry->Live() == this;
}

void VirtualCamera::OnEnable() {
    VirtualCameraRegistry::Get().Add(*this);
}

void VirtualCamera::OnDisable() {
    // Find tolerates a missing engine, as can occur while shutting down.
    if (VirtualCameraRegistry* registry = VirtualCameraRegistry::Find()) registry->Remove(*this);
}

}  // namespace engine
