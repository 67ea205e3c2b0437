#pragma once

// Makes the shop's data asset class known to the asset loader ("ShopItem").
// Idempotent.
void RegisterShopTypes();
