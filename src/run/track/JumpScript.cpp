#include "run/track/JumpScript.h"

#include "platform/tween/TransformTweens.h"
#include "run/state/GameManager.h"

void JumpScript::Start() {
    // The game state exists once the scene is built; the first frame is the earliest sure point.
    if (GameManager* gm = GameManager::Instance()) {
        jump_ = gm->JumpEvent.Connect([this](GameManager&) { Leap(); });
    }
}

void JumpScript::Leap() {
    Transform& t = transform();
    engine::Tween::LocalJump(t, t.localPosition() + Vector3(0.0f, kRise, 0.0f), kJumpPower, 1, kDuration);
}
