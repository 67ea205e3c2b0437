/*
 * Chooses the camera once, in Start: a name that matches no object falls back to the main camera,
 * but a found object settles the choice even if it carries no camera of its own.
 */
#include "presentation/camera/CanvasWorldCameraSetter.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace Ambergrid::Runtime::UI {

void CanvasWorldCameraSetter::Start() {
    if (canvas == nullptr) canvas = GetComponent<engine::Canvas>();
    engine::Canvas* target = canvas.Get();
    if (target == nullptr) return;
    if (!overrideCameraName.empty()) {
        if (engine::GameObject* named = engine::GameObject::Find(overrideCameraName)) {
            target->SetWorldCamera(named->GetComponent<engine::Camera>());
            return;
        }
    }
    target->SetWorldCamera(engine::Camera::main());
}

}  // namespace Ambergrid::Runtime::UI
