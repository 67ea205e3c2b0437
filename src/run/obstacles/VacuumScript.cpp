#include "run/obstacles/VacuumScript.h"

#include "platform/audio/Audio.h"
#include "run/obstacles/HazardBills.h"

void VacuumScript::Start() {
    Transform& t = transform();
    const Transform* parent = t.parent();
    if (parent == nullptr || parent->position().x <= 0.0f) return;
    // On the right it faces the other way.
    Vector3 p = t.localPosition();
    p.x = -p.x;
    t.SetLocalPosition(p);
    Vector3 euler = t.localEulerAngles();
    euler.y = 180.0f;
    t.SetLocalEulerAngles(euler);
}

void VacuumScript::Eat(Stack& bill) {
    HazardBills::Take(bill, Side(), BillExit::Suction, transform().position());
    static constexpr engine::AudioCueId kCue{"hazard_vacuum"};
    engine::Audio::PlayCue(kCue);
}

void VacuumScript::Neutralise() {
    DisableCollider();
    // The vacuum stays where it is; only its pull stops.
    if (GameObject* effect = particle.Get()) effect->SetActive(false);
}
