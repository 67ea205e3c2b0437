/*
 * Springs the pad and emits the jump event once: isTriggered is set before either and never
 * cleared here, so later contacts do nothing.
 */
#include "run/track/JumpTrigger.h"

#include "platform/animator/Animator.h"
#include "platform/physics/Collider.h"
#include "run/state/GameManager.h"
#include "run/track/TrackContact.h"

void JumpTrigger::OnTriggerEnter(engine::Collider& other) {
    if (isTriggered || !TrackContact::IsPlayer(other)) return;
    isTriggered = true;
    if (engine::Animator* a = animator.Get()) a->Play("JumpSpring");
    if (GameManager* gm = GameManager::Instance()) gm->Jump();
}
