/*
 * Raises the shield only when the entering object itself carries the character component; other
 * colliders are ignored.
 */
#include "run/track/ShieldScript.h"

#include "platform/physics/Collider.h"
#include "run/characters/PlayerCharacterScript.h"

void ShieldScript::OnTriggerEnter(engine::Collider& other) {
    if (auto* character = other.gameObject().GetComponent<PlayerCharacterScript>()) character->ActivateShield();
}
