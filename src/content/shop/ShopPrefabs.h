#pragma once

#include <string_view>

// The shop as one prefab: the canvas (hidden until opened) with its two tabs,
// the two item grids and previews, the balance, the price and video unlock
// buttons, the close button and the special offer panel; the ShopManager sits
// on the root and is wired over the shipped catalogues.
inline constexpr std::string_view kShopPrefab = "Shop";
inline constexpr int kShopSortingOrder = 30;

// Registers the shop prefab. Idempotent.
void RegisterShopPrefabs();
