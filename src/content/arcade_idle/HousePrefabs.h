#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Color.h"

class ArcadeIdleHouse;

// The six houses of the arcade idle mode as templates "House/House1" ..
// "House/House6" (one per house asset of Resources/Houses), and the empty plot
// "House/Empty" placed when every house is complete. A house template is an
// ArcadeIdleHouseBehaviour root holding an item area with its item model per
// item, a money pile and the spawn point of the walker; areas and piles sit
// on the Area layer, their triggers half a unit deep on the floor.
inline constexpr std::string_view kEmptyHousePrefab = "House/Empty";
inline constexpr int kHouseCount = 6;

// The floor frame's colour while idle and while the walker stands in it.
inline constexpr engine::Color kAreaDefaultColor{1.0f, 1.0f, 1.0f, 0.85f};
inline constexpr engine::Color kAreaSelectedColor{0.45f, 0.95f, 0.45f, 1.0f};

// Makes the house and house item assets known to the asset loader. Idempotent.
void RegisterHouseAssetTypes();
// Registers the asset types and the house templates. Idempotent.
void RegisterHousePrefabs();
// The shipped houses, in the order of play ("Houses/House1" first).
std::vector<ArcadeIdleHouse*> LoadHousesInPlayOrder();
