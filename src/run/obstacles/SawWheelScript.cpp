/*
 * Start moves the wheel to the lane edge on its own side; afterwards the base class's trigger
 * handling calls Eat for bills and Neutralise for a shield.
 */
#include "run/obstacles/SawWheelScript.h"

#include "platform/audio/Audio.h"
#include "run/obstacles/HazardBills.h"
#include "run/obstacles/ObstacleRotateScript.h"
#include "run/state/GameManager.h"

void SawWheelScript::Start() {
    Transform& t = transform();
    Vector3 p = t.localPosition();
    // World x picks the sign, but local x is written; exactly 0 counts as left.
    p.x = t.position().x > 0.0f ? kEdgeX : -kEdgeX;
    t.SetLocalPosition(p);
}

void SawWheelScript::Eat(Stack& bill) {
    HazardBills::Take(bill, Side(), BillExit::Scatter);
    static constexpr engine::AudioCueId kCue{"hazard_saw"};
    engine::Audio::PlayCue(kCue);
}

void SawWheelScript::Neutralise() {
    DisableCollider();
    if (ObstacleRotateScript* wheel = wheelRotate.Get()) wheel->TurnOff();
    if (GameManager* gm = GameManager::Instance()) gm->GetObjOutOfSight(gameObject());
}
