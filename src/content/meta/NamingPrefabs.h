#pragma once

#include <string_view>

// The naming screen as one prefab: the canvas (hidden until opened) with the
// two name labels, the tap areas over the two characters, the name field, the
// hint, the close button and the rewarded save button, plus the two display
// models of the couple (one model per couple skin each). The CharacterNamer
// sits on the root; a scene wires its runner characters, HUD and start screen.
inline constexpr std::string_view kNamingScreenPrefab = "NamingScreen";
inline constexpr int kNamingSortingOrder = 25;

// Registers the naming screen prefab. Idempotent.
void RegisterNamingPrefabs();
