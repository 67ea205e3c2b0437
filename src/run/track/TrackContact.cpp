/*
 * Tells characters and shields apart by the tag on the collider's own object, and gives the sound,
 * effect and haptic feedback of a contact.
 */
#include "run/track/TrackContact.h"

#include "platform/audio/Audio.h"
#include "common/pooling/TemplateContainer.h"
#include "platform/physics/Collider.h"
#include "platform/services/Haptics.h"
#include "run/state/GameManager.h"

bool TrackContact::IsShield(const engine::Collider& other) { return other.gameObject().CompareTag(kShieldTag); }

bool TrackContact::IsPlayer(const engine::Collider& other) { return other.gameObject().CompareTag(kPlayerTag); }

// The cue plays before the template is looked up, so a smash is heard even when there is no effect
// to spawn. The effect, parented to the shield, moves with it.
void TrackContact::ShieldImpact(Transform& shield) {
    static constexpr engine::AudioCueId kCue{"shield_smash"};
    engine::Audio::PlayCue(kCue);
    GameManager* gm = GameManager::Instance();
    const TemplateContainer* templates = gm != nullptr ? gm->templateContainer : nullptr;
    if (templates == nullptr || templates->shieldImpact == nullptr) return;
    Instantiate(*templates->shieldImpact, shield.position() + Vector3(0.0f, 0.0f, 0.5f), engine::QuaternionIdentity(),
                &shield);
}

void TrackContact::MediumImpact() { engine::Haptics::PlayPreset(engine::HapticPreset::MediumImpact); }
