/*
 * Flattens the items of all houses into one list and gives each the remote price at the same
 * position.
 */
#include "arcade_idle/houses/ArcadeIdlePriceSetter.h"

#include "arcade_idle/houses/ArcadeIdleGenerator.h"
#include "services/RCW.h"

void ArcadeIdlePriceSetter::Start() {
    items.clear();
    if (generator == nullptr) return;
    for (ArcadeIdleHouse* house : generator->houses) {
        for (ArcadeIdleHouseItem* side : house->sideItems) {
            item = side;
            if (side->itemType == HouseItemType::Priced) items.push_back(side);
        }
        // The main item follows its house's side items: after two priced ones in the first house,
        // it takes prices[2].
        item = house->mainItem;
        if (house->mainItem != nullptr) items.push_back(house->mainItem);
    }
    const std::vector<int> prices = RCW::List(&RCW::LEVEL_END_ITEM_PRICE, items.size());
    for (std::size_t k = 0; k < items.size() && k < prices.size(); ++k) items[k]->price = prices[k];
}
