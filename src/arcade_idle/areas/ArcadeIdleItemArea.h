#pragma once

#include "arcade_idle/areas/ArcadeIdleItem.h"
#include "arcade_idle/areas/ItemAreaType.h"
#include "arcade_idle/houses/ArcadeIdleHouseItem.h"
#include "platform/Prelude.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The floor area in front of a house item: the walker steps into its trigger,
// it shows the price and the money paid, a frame lit while the walker stands
// in it and one of four signs. Its state follows the item's stored flags.
class ArcadeIdleItemArea : public engine::Behaviour {
public:
    static constexpr float kPulseScale = 1.25f;
    static constexpr float kPulseTime = 0.25f;

    Ref<engine::Collider> areaCol;
    Ref<Transform> itemT;
    ArcadeIdleHouseItem* houseItem = nullptr;
    Ref<engine::Text> spentMoneyText;
    Ref<engine::Text> targetMoneyText;
    Ref<engine::Image> frameImage;
    Ref<ArcadeIdleItem> itemObject;
    Ref<GameObject> lockedAreaUI;
    Ref<GameObject> rewardedUI;
    Ref<GameObject> defaultUI;
    Ref<GameObject> upgradeUI;
    ItemAreaType areaType = ItemAreaType::Locked;
    bool main = false;
    engine::Material* defaultMat = nullptr;

    void Start() override;

    void SetAreaType();
    int GetRemainingAmount() const;
    void UnlockItem();
    void SwitchColor(Color targetColor);
    void UpdateSpentMoney(int amount);
    void PurchaseItem();
    void UpgradeItem();
    void UpgradeWithComplete();
    void AreaCompleted();

private:
    void ShowAmounts();
    void HideSigns();
};
