/*
 * Turns button presses and drags into virtual input, and checks by raycast that a button can
 * really be reached.
 */
#include "autoplay/Finger.h"

#include "platform/input/VirtualInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace autoplay {

Vector2 Finger::CentreOf(engine::Button& button) {
    // Corners 0 and 2 are diagonal, so their mean is the centre: (100, 40) and (300, 120) give
    // (200, 80). World coordinates are used as screen positions without conversion.
    Vector3 corners[4];
    button.rectTransform().GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

bool Finger::CanPress(engine::Button* button) {
    if (button == nullptr || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) return false;
    const engine::EventSystem* events = engine::EventSystem::current();
    if (events == nullptr) return false;
    // Only asked for buttons already shown, so the walk over the canvases is rare.
    hits_.clear();
    events->RaycastAll(CentreOf(*button), hits_);
    if (hits_.empty() || hits_.front().gameObject == nullptr) return false;
    // The hit may be a label or icon inside the button, so anything below the button in the
    // hierarchy counts.
    return hits_.front().gameObject->transform().IsChildOf(button->transform());
}

void Finger::Tap(engine::Button& button) {
    // Releasing first ends a held drag, so the tap starts as a press of its own.
    input_.Release();
    input_.Tap(CentreOf(button));
}

void Finger::Press(Vector2 at) { input_.Press(at); }
void Finger::MoveTo(Vector2 at) { input_.Move(at); }
void Finger::Lift() { input_.Release(); }
bool Finger::down() const { return input_.pressed(); }
Vector2 Finger::position() const { return input_.position(); }

}  // namespace autoplay
