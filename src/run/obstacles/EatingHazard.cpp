/*
 * Routes trigger entries for a derived hazard: a shield leads to Neutralise, a character sets
 * isTriggered, and until then a bill still in play goes to Eat.
 */
#include "run/obstacles/EatingHazard.h"

#include "platform/physics/Collider.h"
#include "run/obstacles/HazardBills.h"
#include "run/stack/Stack.h"
#include "run/track/TrackContact.h"

void EatingHazard::Awake() {
    if (col == nullptr) col = GetComponent<engine::Collider>();
}

int EatingHazard::Side() const { return TrackContact::SideOf(transform().position().x); }

void EatingHazard::DisableCollider() {
    if (engine::Collider* c = col.Get()) c->SetEnabled(false);
}

void EatingHazard::OnTriggerEnter(engine::Collider& other) {
    if (TrackContact::IsShield(other)) {
        Neutralise();
        TrackContact::ShieldImpact(other.transform());
        return;
    }
    if (TrackContact::IsPlayer(other)) {
        isTriggered = true;
        // The collider stays on; the flag alone spares later bills, and a shield can still
        // neutralise the hazard.
        HazardBills::ReArrangeLater(TrackContact::SideOf(other.transform().localPosition().x), *this);
        return;
    }
    if (isTriggered) return;
    if (Stack* bill = HazardBills::BillOf(other)) Eat(*bill);
}
