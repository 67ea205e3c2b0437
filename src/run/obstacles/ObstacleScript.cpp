/*
 * Scatters flying bills as they enter, but for resting bills only records the lowest index
 * touched. Update then makes a single cut from that index, so the order in which contacts arrive
 * has no effect on its height. A shield disables the collider and has the barrier sent out of
 * sight instead.
 */
#include "run/obstacles/ObstacleScript.h"

#include "platform/audio/Audio.h"
#include "platform/physics/Collider.h"
#include "run/obstacles/HazardBills.h"
#include "run/stack/Stack.h"
#include "run/state/GameManager.h"
#include "run/track/TrackContact.h"

void ObstacleScript::Awake() {
    if (col == nullptr) col = GetComponent<engine::Collider>();
}

void ObstacleScript::OnTriggerEnter(engine::Collider& other) {
    if (TrackContact::IsShield(other)) {
        if (engine::Collider* c = col.Get()) c->SetEnabled(false);
        if (GameManager* gm = GameManager::Instance()) gm->GetObjOutOfSight(gameObject());
        TrackContact::ShieldImpact(other.transform());
        return;
    }
    Stack* bill = HazardBills::BillOf(other);
    if (bill == nullptr) return;
    if (bill->hasPath) {
        HazardBills::Take(*bill, TrackContact::SideOf(transform().position().x), BillExit::Scatter);
        static constexpr engine::AudioCueId kHitCue{"hazard_obstacle"};
        engine::Audio::PlayCue(kHitCue);
        return;
    }
    // Placed after the flight case, so flying bills are still scattered once the cut is done.
    if (isTriggered) return;
    // Contacts at indices 7, 4 and 5 leave 4 recorded.
    if (!touched_ || bill->stackIndex < touchIndex_) {
        touched_ = true;
        touchIndex_ = bill->stackIndex;
        touchLocalX_ = bill->transform().localPosition().x;
    }
}

void ObstacleScript::Update() {
    if (touched_ && !isTriggered) Cut();
}

void ObstacleScript::Cut() {
    isTriggered = true;
    touched_ = false;
    static constexpr engine::AudioCueId kCue{"hazard_obstacle"};
    engine::Audio::PlayCue(kCue);
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr) return;
    const int side = TrackContact::SideOf(transform().position().x);
    // Counts the bills from the touched one to the top: index 4 in a hand of 10 gives 6. The hand
    // may have shrunk since the touch, hence the check for a positive count.
    const int n = static_cast<int>(StackHandler::HandListOf(side).size()) - touchIndex_;
    if (n > 0) {
        if (side < 0) gm->DestroyStacksOnHand(n, 0);
        else gm->DestroyStacksOnHand(0, n);
    }
    HazardBills::ReArrangeLater(TrackContact::SideOf(touchLocalX_), *this);
}
