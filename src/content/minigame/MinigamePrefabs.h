#pragma once
#include <string_view>

// The minigame's template objects.
inline constexpr std::string_view kMinigameFloorPrefab = "Minigame.Floor";
inline constexpr std::string_view kMinigameAreaPrefab = "Minigame.Area";
inline constexpr std::string_view kMinigameWallPrefab = "Minigame.Wall";
inline constexpr std::string_view kMinigameHolderPrefab = "Minigame.Holder";
inline constexpr std::string_view kMinigameConfettiPrefab = "Minigame.Confetti";

// Registers the minigame prefabs and names the obstacle layer. Idempotent.
void RegisterMinigamePrefabs();
// The layer the walls stand on; the minigame's rays look only at it.
int MinigameObstacleLayer();
