/*
 * Looks up its own transform and the main camera's on creation, then sets the rotation in
 * LateUpdate, when the camera has had its chance to move in Update. While there is no main camera
 * the lookup is repeated and the rotation stays as it is.
 */
#include "presentation/camera/Billboard.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace Ambergrid::Runtime::Utility {

namespace {

engine::Transform* MainCameraTransform() {
    engine::Camera* cam = engine::Camera::main();
    return cam != nullptr ? &cam->transform() : nullptr;
}

}  // namespace

void Billboard::Awake() {
    myTransform = &transform();
    camTransform = MainCameraTransform();
}

void Billboard::LateUpdate() {
    if (camTransform == nullptr) camTransform = MainCameraTransform();
    engine::Transform* cam = camTransform.Get();
    engine::Transform* self = myTransform.Get();
    if (cam == nullptr || self == nullptr) return;
    const engine::Vector3 forward = cam->forward();
    // Just the camera's direction counts, not its position, so the object does not turn towards a
    // camera that slides sideways.
    self->SetRotation(engine::LookRotation(switchDirection ? forward : -forward, self->up()));
}

}  // namespace Ambergrid::Runtime::Utility
