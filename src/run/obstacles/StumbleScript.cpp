/*
 * Spends its one trigger entry on whatever arrives first. A shield has the block sent out of
 * sight; a character stumbles, and the hand on the block's side, not the character's, pays for it.
 */
#include "run/obstacles/StumbleScript.h"

#include "platform/audio/Audio.h"
#include "platform/physics/Collider.h"
#include "run/characters/PlayerCharacterScript.h"
#include "run/state/GameManager.h"
#include "run/track/TrackContact.h"

void StumbleScript::Start() {
    Transform& t = transform();
    const Transform* parent = t.parent();
    if (!repositionAtStart || parent == nullptr) return;
    Vector3 p = t.localPosition();
    // The parent's world x picks the side, while the lane offset is applied in the parent's local
    // space.
    p.x = parent->position().x > 0.0f ? kLaneX : -kLaneX;
    t.SetLocalPosition(p);
}

void StumbleScript::OnTriggerEnter(engine::Collider& other) {
    if (isTriggered) return;
    // Set before the visitor is identified, so a second character or collider can't charge the
    // hand again.
    isTriggered = true;
    GameManager* gm = GameManager::Instance();
    if (TrackContact::IsShield(other)) {
        // The block flies off; its collider stays, but it has had its one entry.
        if (gm != nullptr) gm->GetObjOutOfSight(gameObject());
        TrackContact::ShieldImpact(other.transform());
        return;
    }
    auto* character = other.gameObject().GetComponent<PlayerCharacterScript>();
    if (character == nullptr) return;
    character->Stumble();
    static constexpr engine::AudioCueId kCue{"hazard_stumble"};
    engine::Audio::PlayCue(kCue);
    const float x = transform().position().x;
    // A block on the centre line belongs to neither hand.
    if (x == 0.0f || gm == nullptr) return;
    const int side = TrackContact::SideOf(x);
    // Rounded down: 10 bills lose 3, and 2 bills lose none.
    const int lost = gm->CountOf(side) / 3;
    if (side < 0) gm->DestroyStacksOnHand(lost, 0);
    else gm->DestroyStacksOnHand(0, lost);
}
