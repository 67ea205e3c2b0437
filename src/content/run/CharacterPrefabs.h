#pragma once

namespace content::run {

// The two characters and their pop-up templates, with the characters' animator
// controller. Idempotent.
//
// A character is tagged "Player" on the player layer, with a trigger box the
// gates meet; its children are one model per couple skin, the hand, the shield
// (tagged "shield", hidden) and a world-space canvas holding the name, the
// stack count, the shield timer and the pop-ups. The scene wires `activeSkin`,
// `charName` and `other`.
void RegisterCharacterPrefabs();

}  // namespace content::run
