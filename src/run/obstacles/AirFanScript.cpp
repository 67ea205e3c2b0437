/*
 * Sorts a trigger entry into three cases, tested in order: shield, character, bill. A shield
 * switches off the collider, rotor and wind; a character loses bills from the top of the hand on
 * its own side. A loose bill is taken only in flight, because resting bills are charged through
 * their character.
 */
#include "run/obstacles/AirFanScript.h"

#include "platform/audio/Audio.h"
#include "platform/physics/Collider.h"
#include "run/obstacles/HazardBills.h"
#include "run/obstacles/ObstacleRotateScript.h"
#include "run/stack/Stack.h"
#include "run/track/TrackContact.h"

void AirFanScript::Awake() {
    if (col == nullptr) col = GetComponent<engine::Collider>();
}

void AirFanScript::OnTriggerEnter(engine::Collider& other) {
    if (TrackContact::IsShield(other)) {
        if (engine::Collider* c = col.Get()) c->SetEnabled(false);
        if (ObstacleRotateScript* fan = fanRotate.Get()) fan->TurnOff();
        if (GameObject* wind = particle.Get()) wind->SetActive(false);
        TrackContact::ShieldImpact(other.transform());
        return;
    }
    if (TrackContact::IsPlayer(other)) {
        // The side of the character, wherever the fan stands.
        const int side = TrackContact::SideOf(other.transform().position().x);
        const int n = static_cast<int>(StackHandler::HandListOf(side).size());
        // Integer division: a hand of 3 loses 1, a hand of 8 loses 2.
        if (n > kSpared) HazardBills::TakeTop(side, n / 3, BillExit::BlowAway);
        static constexpr engine::AudioCueId kFanCue{"hazard_fan"};
        engine::Audio::PlayCue(kFanCue);
        return;
    }
    Stack* bill = HazardBills::BillOf(other);
    if (bill != nullptr && bill->hasPath) {
        // For a bill in flight Take searches no hand list, so the fan's side has no effect here.
        HazardBills::Take(*bill, TrackContact::SideOf(transform().position().x), BillExit::BlowAway);
        static constexpr engine::AudioCueId kCue{"hazard_fan"};
        engine::Audio::PlayCue(kCue);
    }
}
