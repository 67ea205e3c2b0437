/*
 * Flies a prop along a curve and marks it busy through `available` from the call until the flight
 * completes.
 */
#include "arcade_idle/props/ArcadeIdleMoney.h"

#include "platform/services/Haptics.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TransformTweens.h"

void ArcadeIdleMoney::MoveMoney(std::span<const Vector3> path, float moveTime, float delay) {
    transform().SetLocalScale(Vector3{1.0f});
    available = false;
    // The callback holds a handle and checks it on arrival, because the prop may be gone by then.
    Ref<ArcadeIdleMoney> self(this);
    flight_.Kill();
    flight_ = engine::Tween::Path(transform(), path, moveTime, engine::PathType::CatmullRom, kPathResolution)
        .SetDelay(delay)
        .OnComplete([self] {
            engine::Haptics::PlayTransient(kArrivalIntensity, kArrivalSharpness);
            ArcadeIdleMoney* money = self.Get();
            if (money == nullptr) return;
            // The prop is hidden by its scale and not deactivated; the next MoveMoney sets the
            // scale back to 1.
            money->transform().SetLocalScale(Vector3{0.0f});
            money->available = true;
        });
}
