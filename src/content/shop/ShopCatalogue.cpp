/*
 * Loads shop items from numbered asset paths, one folder per catalogue.
 */
#include "content/shop/ShopCatalogue.h"

#include <string>

#include "platform/data/Resources.h"
#include "shop/ShopItem.h"

namespace {

std::vector<ShopItem*> LoadItems(const char* folder, int count) {
    std::vector<ShopItem*> items;
    for (int i = 1; i <= count; ++i) {
        // Files count from 1 and the vector from 0: Couple1, at "Shop/Couple/Couple1", lands at
        // index 0.
        const std::string path = std::string("Shop/") + folder + "/" + folder + std::to_string(i);
        // An item that does not load is left out, so the vector holds no null.
        if (auto* item = engine::Resources::Load<ShopItem>(path)) items.push_back(item);
    }
    return items;
}

}  // namespace

std::vector<ShopItem*> LoadCoupleItems() { return LoadItems("Couple", 6); }

std::vector<ShopItem*> LoadMoneyItems() { return LoadItems("Money", 7); }
