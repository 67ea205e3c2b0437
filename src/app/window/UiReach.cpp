#include "app/window/UiReach.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace engine::frontend {

Vector2 ScreenCentreOf(const Button& button) {
    const auto* rect = dynamic_cast<const RectTransform*>(&button.transform());
    if (rect == nullptr) return {-1.0f, -1.0f};
    // Overlay canvases lay their elements out in screen pixels.
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

Button* FindReachableButton(std::string_view name) {
    EventSystem* events = EventSystem::current();
    std::vector<RaycastResult> hits;
    for (Button* button : FindObjectsOfType<Button>()) {
        if (button->gameObject().name() != name || !button->IsInteractable()) continue;
        const Vector2 centre = ScreenCentreOf(*button);
        // Pop-ups parked beside the screen are up but out of a finger's reach.
        if (centre.x < 0.0f || centre.y < 0.0f || centre.x >= static_cast<float>(Screen::width()) ||
            centre.y >= static_cast<float>(Screen::height())) {
            continue;
        }
        if (events == nullptr) return button;
        hits.clear();
        events->RaycastAll(centre, hits);
        if (hits.empty()) continue;
        // The top-most target must be the button or something inside it.
        for (Transform* t = &hits.front().gameObject->transform(); t != nullptr; t = t->parent()) {
            if (&t->gameObject() == &button->gameObject()) return button;
        }
    }
    return nullptr;
}

}  // namespace engine::frontend
