#pragma once

#include "platform/Prelude.h"
#include "platform/data/Reflect.h"
#include "platform/tween/TweenHandle.h"

// The safe the run's money flies into and the couple carries: a door behind a
// lock, and a short swell while the money arrives.
class ArcadeIdleSafe : public Behaviour {
public:
    static constexpr float kTurnTime = 0.15f;
    static constexpr float kLockOpenAngle = 170.0f;
    static constexpr float kScaleTime = 0.15f;
    static constexpr float kScaleUpDelay = 0.15f;
    static constexpr float kScaleUpSize = 1.6f;
    static constexpr float kScaleDownDelay = 1.5f;
    static constexpr float kScaleDownSize = 1.4f;

    Ref<Transform> safeDoor;
    Ref<Transform> safeDoorLock;
    // Degrees about the door's vertical axis when open.
    float openAngle = -140.0f;

    BILLFOLD_REFLECT(ArcadeIdleSafe, openAngle)

    // Instant: the door stands open at once and the lock is left alone.
    void OpenDoor(bool instant);
    void CloseDoor();
    void ScaleUp();
    void ScaleDown();

private:
    void Turn(Transform& first, Vector3 firstEuler, Transform& second, Vector3 secondEuler);

    // The door and lock turn one after the other; a new turn replaces one still playing.
    engine::TweenHandle turn_;
};
