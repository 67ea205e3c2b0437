#pragma once

#include <string_view>

// The level end screen as one prefab: the canvas (hidden until a level is won)
// with its title, money, multiplied claim and pin, continue and room buttons
// and progress bar, plus the listener that fills the bar once it shows.
inline constexpr std::string_view kLevelEndScreenPrefab = "LevelEndScreen";
inline constexpr std::string_view kConfettiPrefab = "Confetti";
inline constexpr int kLevelEndSortingOrder = 20;

// Registers the level end screen, the confetti and the rooms it reads. Idempotent.
void RegisterLevelEndPrefabs();
