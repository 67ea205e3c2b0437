/*
 * Combines a button state with a ray cast against a single collider. Other colliders are not
 * consulted, so one standing in front does not block the hit.
 */
#include "common/input/ColliderExtensions.h"

#include "common/input/InputUtility.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"

namespace Ambergrid::Runtime::Utility {

bool ColliderExtensions::GetMouseDown(const engine::Collider& collider) {
    // The press test comes first, so a ray is cast only in the frame of a press off the UI.
    return Utilities::InputUtility::GetMouseDown() && GetMouseOver(collider);
}

bool ColliderExtensions::GetMouseHold(const engine::Collider& collider) {
    return engine::Input::GetMouseButton(0) && GetMouseOver(collider);
}

bool ColliderExtensions::GetMouseOver(const engine::Collider& collider) {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return false;
    engine::RaycastHit hit;
    return collider.Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit,
                            kMaxDistance);
}

}  // namespace Ambergrid::Runtime::Utility
