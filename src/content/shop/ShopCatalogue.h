#pragma once

#include <vector>

class ShopItem;

// The shipped catalogues in display order: index i is skin value i of
// CharacterSkin (six couples) and MoneySkin (seven banknotes).
std::vector<ShopItem*> LoadCoupleItems();
std::vector<ShopItem*> LoadMoneyItems();
