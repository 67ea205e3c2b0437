/*
 * Moves the element each frame by deltaTime x sharpness of the remaining way, capped at the whole
 * way: 0.02 s at sharpness 15 covers 0.3 of it. Without a main camera or target it stays put.
 */
#include "presentation/camera/UIWorldPositionBinder.h"

#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace Ambergrid::Runtime::Utility {

void UIWorldPositionBinder::Update() {
    engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr || targetWorldTransform == nullptr) return;
    const engine::Vector3 screen = cam->WorldToScreenPoint(targetWorldTransform->position());
    const engine::Vector3 own = transform().position();
    transform().SetPosition(
        own + (screen - own) * engine::Mathf::Clamp01(engine::Time::deltaTime() * sharpness));
}

}  // namespace Ambergrid::Runtime::Utility
