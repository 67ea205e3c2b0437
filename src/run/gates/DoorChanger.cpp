/*
 * Swaps a gate for a positive one in two stages: a trigger contact starts a flight to the gate,
 * and the end of the flight calls ChangeDoor. The isTriggered flag lets only the first contact
 * count. After the swap the changer stays for kLinger seconds and is then destroyed.
 */
#include "run/gates/DoorChanger.h"

#include <cstdlib>

#include "common/pooling/TemplateContainer.h"
#include "platform/tween/TransformTweens.h"
#include "run/gates/DoorScript.h"
#include "run/state/GameManager.h"

void DoorChanger::OnTriggerEnter(engine::Collider& /*other*/) {
    if (isTriggered) return;
    isTriggered = true;
    DoorScript* door = doorScript.Get();
    if (door == nullptr) return;
    // The callback holds a reference instead of this, so a changer destroyed in flight is skipped.
    const Ref<DoorChanger> self(this);
    engine::Tween::Move(transform(), door->transform().position() + Vector3(0.0f, kRise, 0.0f), kFlightDuration)
        .OnComplete([self] {
            if (DoorChanger* changer = self.Get()) changer->ChangeDoor();
        });
}

void DoorChanger::ChangeDoor() {
    DoorScript* old = doorScript.Get();
    if (old == nullptr || winDoor == nullptr) return;
    const Vector3 at = old->transform().position();
    // Under the old gate's parent, so the new gate goes with the level.
    GameObject* created = Instantiate(*winDoor, at, engine::QuaternionIdentity(), old->transform().parent());
    DoorScript* door = created != nullptr ? created->GetComponent<DoorScript>() : nullptr;
    if (door != nullptr) {
        // A subtraction stores a negative value, so -5 becomes 5 and the new gate reads "+5".
        door->value = std::abs(old->value);
        if (old->doorType == DoorType::Substract) door->doorType = DoorType::Add;
        else if (old->doorType == DoorType::Divide) door->doorType = DoorType::Multiply;
    }
    Object::Destroy(&old->gameObject());
    doorScript = door;
    if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(false);
    // Type and value must be set by now, because the label and the slogan or icon are chosen from
    // them.
    if (door != nullptr) door->InitializeDoor();

    const GameManager* gm = GameManager::Instance();
    const TemplateContainer* templates = gm != nullptr ? gm->templateContainer : nullptr;
    if (templates != nullptr && templates->doorChangeEffect != nullptr) {
        GameObject* effect = Instantiate(*templates->doorChangeEffect, at + Vector3(0.0f, kRise, 0.0f),
                                         engine::QuaternionIdentity(), old->transform().parent());
        if (effect != nullptr) Object::Destroy(effect, kLinger);
    }
    Object::Destroy(&gameObject(), kLinger);
}
