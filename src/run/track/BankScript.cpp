#include "run/track/BankScript.h"

#include "platform/audio/Audio.h"
#include "platform/physics/Collider.h"
#include "run/state/GameManager.h"
#include "run/track/TrackContact.h"

void BankScript::OnTriggerEnter(engine::Collider& other) {
    if (!TrackContact::IsPlayer(other)) return;
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr) return;
    gm->GetObjOutOfSight(gameObject());
    // The side is read from x, which rising out of sight leaves alone.
    gm->TransferToBank(transform());
    TrackContact::MediumImpact();
    static constexpr engine::AudioCueId kCue{"bank"};
    engine::Audio::PlayCue(kCue);
}
