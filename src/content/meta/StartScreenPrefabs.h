#pragma once

#include <string_view>

// The start screen as one prefab: the play control that switches the run's
// input on, the two incremental upgrades (each a priced and a video version),
// and the shop, map and name buttons. A scene wires `shopManager` and
// `mapHandler` of its LevelStartCanvasBehaviour.
inline constexpr std::string_view kStartScreenPrefab = "StartScreen";
inline constexpr int kStartScreenSortingOrder = 20;

// The loading overlay over the first moments of the scene: the bar, or the ring.
inline constexpr std::string_view kLoadingOverlayPrefab = "LoadingOverlay";
inline constexpr std::string_view kLoadingRingOverlayPrefab = "LoadingRingOverlay";
inline constexpr int kLoadingSortingOrder = 90;

// Registers the start screen and loading overlay prefabs. Idempotent.
void RegisterStartScreenPrefabs();
