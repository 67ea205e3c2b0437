/*
 * Turns a horizontal drag into a sideways position and eases the forward speed up to its target.
 * Update steers while input is active, whereas the forward step is taken only when MoveForward is
 * called, so the caller can hold the couple back.
 */
#include "minigame/MinigameCharacterController.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"

using engine::Input;

void MinigameCharacterController::Update() {
    if (inputActive) Steer();
}

void MinigameCharacterController::Steer() {
    const float x = Input::mousePosition().x;
    if (Input::GetMouseButtonDown(0)) {
        distance = 0.0f;
        // offset carries the last drag over to the next touch. A drag that ended at 60 leaves -60,
        // so a press at 400 anchors at 340 and d starts at 60 again, without a jump.
        startPos = x + offset;
        currentPos = x;
    } else if (Input::GetMouseButton(0)) {
        if (!firstTouch) {
            firstTouch = true;
            startPos = x + offset;
            currentPos = x;
            distance = offset;
        } else {
            currentPos = x;
            // With maxDistance 150, a drag from 300 to 500 moves the anchor to 350, and going back
            // to 490 gives d = 140.
            const float d = x - startPos;
            distance = d;
            offset = -d;
            // The anchor is dragged along, so turning back moves the couple at once.
            if (std::fabs(d) > maxDistance) startPos = x - maxDistance * (d > 0.0f ? 1.0f : -1.0f);
            const Vector3 p = transform().localPosition();
            transform().SetLocalPosition({Mathf::Clamp(d * kUnitsPerPixel, -xLimit, xLimit), 0.0f, p.z});
        }
    }
    if (Input::GetMouseButtonUp(0)) {
        offset = -distance;
        distance = 0.0f;
    }
}

void MinigameCharacterController::ActivateInput() {
    inputActive = true;
    IncreaseMovementSpeed();
}

void MinigameCharacterController::DeactivateInput() { inputActive = false; }

void MinigameCharacterController::MoveForward() {
    transform().SetLocalPosition(transform().localPosition() + Vec3::forward * (forwardMovementSpeed * Time::deltaTime()));
}

void MinigameCharacterController::IncreaseMovementSpeed() {
    // Two running tweens would both write forwardMovementSpeed.
    speedTween_.Kill();
    speedTween_ = engine::Tween::To(
                      *this, [this] { return forwardMovementSpeed; }, [this](float v) { forwardMovementSpeed = v; },
                      targetSpeed, targetSpeedReachTime)
                      .SetEase(engine::Ease::OutQuint);
}
