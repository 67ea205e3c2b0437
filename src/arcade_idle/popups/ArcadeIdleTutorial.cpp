/*
 * Logs the local position of each assigned way point, then starts the hand's fade and its move.
 * The two tweens are not chained, so they run side by side for kStepTime.
 */
#include "arcade_idle/popups/ArcadeIdleTutorial.h"

#include <fmt/format.h>

#include "platform/tween/Tween.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/UiTweens.h"

void ArcadeIdleTutorial::Start() {
    Debug::Log("Tutorial Shown");
    for (const Ref<Transform>& point : infinitePos) {
        if (point == nullptr) continue;
        const Vector3 p = point->localPosition();
        Debug::Log(fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z));
    }
    // Without a hand the way points are still logged, but the list is not indexed and nothing is
    // animated.
    if (tutorialHand == nullptr) return;
    Debug::Log("Fade");
    engine::Tween::Fade(*tutorialHand, 1.0f, kStepTime);
    Debug::Log("Move");
    // Fewer than two way points throws out of range, which the engine logs.
    const Ref<Transform>& target = infinitePos.at(1);
    if (target != nullptr) engine::Tween::LocalMove(tutorialHand->transform(), target->position(), kStepTime);
}
