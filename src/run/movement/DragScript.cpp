/*
 * Shifts the object's local x with pointer drags, from the level's start event to its end event.
 * Drags move a clamped target, and the object eases towards it.
 */
#include "run/movement/DragScript.h"

#include "common/input/PointerInput.h"
#include "platform/input/Screen.h"
#include "run/level/LevelManager.h"

using Corvane::Input::PointerInput;

void DragScript::Awake() {
    targetX = smoothX = transform().localPosition().x;
    if (LevelManager* lm = LevelManager::Instance()) {
        start_ = lm->LevelStartEvent.Connect([this](LevelManager&) { canDrag = true; });
        end_ = lm->LevelEndEvent.Connect([this](LevelManager&) { canDrag = false; });
    }
}

void DragScript::Update() {
    if (!canDrag) return;
    float d = 0.0f;
    const int width = engine::Screen::width();
    if (PointerInput::MouseHold() && width > 0) {
        // Measured against screen width: 108 pixels on a 1080 wide screen move the target 12 * 0.1
        // = 1.2 units.
        d = dragSensitivity * (PointerInput::mousePosition().x - PointerInput::MousePreviousPosition().x) /
            static_cast<float>(width);
    }
    targetX = Mathf::Clamp(targetX + d, xPosMin, xPosMax);
    // Runs without a held pointer too, so the object still reaches its target after release.
    smoothX = Mathf::SmoothDamp(smoothX, targetX, refSpeed, smoothTime);
    Vector3 p = transform().localPosition();
    p.x = smoothX;
    transform().SetLocalPosition(p);
}
