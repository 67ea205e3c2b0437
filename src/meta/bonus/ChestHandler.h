#pragma once

#include <vector>

#include "common/variables/IntVariable.h"
#include "platform/Prelude.h"
#include "platform/data/Sprite.h"

class ShopItem;

// The chest panel: held keys open chests; the last key shows the refill
// video, after which the prize pictured is a shop skin instead of money.
class ChestHandler : public engine::Behaviour {
public:
    static constexpr int kKeySlots = 3;

    // Every chest of the panel restores itself on it.
    Signal<> ResetChestButtonsEvent;
    Ref<GameObject> rewardButton;
    // "ChestKeyCount": the keys held.
    Ambergrid::Variables::IntVariable* chestKeyCount = nullptr;
    std::vector<Ref<GameObject>> keys;
    engine::Sprite* money = nullptr;
    bool isAddWatched = false;
    ShopItem* shopItem = nullptr;

    void OnDisable() override;

    // Spends a key; false (and nothing changes) without one.
    bool UseKey();
    // The refill video's success.
    void ClaimKeys();
    engine::Sprite* DecidePrize() const;
    void SetRewardButton(bool active);

    int KeyCount() const;

private:
    void ShowKeys();
};
