/*
 * Animates the safe's door, lock and size. Opening turns the lock before the door and closing
 * turns the door before the lock, both through one two-part sequence held in turn_. The size
 * tweens run apart from that handle.
 */
#include "arcade_idle/props/ArcadeIdleSafe.h"

#include "platform/tween/Tween.h"
#include "platform/tween/TransformTweens.h"

void ArcadeIdleSafe::Turn(Transform& first, Vector3 firstEuler, Transform& second, Vector3 secondEuler) {
    turn_.Kill();
    turn_ = engine::Tween::Sequence()
                .Append(engine::Tween::LocalRotate(first, firstEuler, kTurnTime))
                .Append(engine::Tween::LocalRotate(second, secondEuler, kTurnTime))
                .SetTarget(*this);
}

void ArcadeIdleSafe::OpenDoor(bool instant) {
    Transform* door = safeDoor.Get();
    if (door == nullptr) return;
    if (instant) {
        // A sequence still playing would go on turning the door away from the angle set here.
        turn_.Kill();
        door->SetLocalEulerAngles({0.0f, openAngle, 0.0f});
        return;
    }
    Transform* lock = safeDoorLock.Get();
    if (lock == nullptr) return;
    // The lock takes the first 0.15 s and the door the next 0.15 s, so the door stands open after
    // 0.3 s.
    Turn(*lock, {0.0f, 0.0f, kLockOpenAngle}, *door, {0.0f, openAngle, 0.0f});
}

void ArcadeIdleSafe::CloseDoor() {
    Transform* door = safeDoor.Get();
    Transform* lock = safeDoorLock.Get();
    if (door == nullptr || lock == nullptr) return;
    Turn(*door, Vector3{0.0f}, *lock, Vector3{0.0f});
}

void ArcadeIdleSafe::ScaleUp() {
    engine::Tween::Scale(transform(), kScaleUpSize, kScaleTime).SetDelay(kScaleUpDelay);
}

void ArcadeIdleSafe::ScaleDown() {
    engine::Tween::Scale(transform(), kScaleDownSize, kScaleTime).SetDelay(kScaleDownDelay);
}
