#pragma once

#include <string_view>

// The chest panel (three chests, three key slots, the refill video), hidden
// until a scene opens it.
inline constexpr std::string_view kChestPanelPrefab = "ChestPanel";
inline constexpr int kChestPanelSortingOrder = 35;
// The lottery wheel, parked off the right edge until a lottery gate brings it in.
inline constexpr std::string_view kLotteryWheelPrefab = "LotteryWheel";
inline constexpr int kLotterySortingOrder = 15;
// The rewarded level skip button: after the video the level manager moves on.
inline constexpr std::string_view kSkipLevelPrefab = "SkipLevelButton";
inline constexpr int kSkipLevelSortingOrder = 16;

// Registers the bonus reward prefabs. Idempotent.
void RegisterBonusPrefabs();
