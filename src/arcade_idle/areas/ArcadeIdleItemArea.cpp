/*
 * Drives one floor area from the flags stored on its house item. SetAreaType turns those flags
 * into an areaType, and Start switches on it to pick the sign, collider state and model look.
 * Later calls move the area on: UpdateSpentMoney after a payment, PurchaseItem once the item is
 * bought, then UpgradeItem or UpgradeWithComplete. They derive the type again instead of assigning
 * it, so the item's flag has to be stored before the call.
 */
#include "arcade_idle/areas/ArcadeIdleItemArea.h"

#include <string>

#include "arcade_idle/areas/AreaFrame.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TransformTweens.h"
#include "services/RCW.h"

namespace {

void Show(const Ref<GameObject>& sign, bool shown) {
    if (sign != nullptr) sign->SetActive(shown);
}

// A price of 0 counts as paid rather than dividing by it.
float PaidRatio(const ArcadeIdleHouseItem& item) {
    // Both sides become floats because integer division would give 0 until the full price is paid:
    // 50 of 200 gives 0.25.
    return item.price > 0 ? static_cast<float>(item.SpentMoney()) / static_cast<float>(item.price) : 1.0f;
}

}  // namespace

void ArcadeIdleItemArea::Start() {
    // Looked up before the switch, since its branches already set the model's cut-off, material or
    // upgraded look.
    if (itemT != nullptr) itemObject = itemT->GetComponent<ArcadeIdleItem>();
    SetAreaType();
    switch (areaType) {
        case ItemAreaType::Locked:
            ShowAmounts();
            HideSigns();
            if (areaCol != nullptr) areaCol->SetEnabled(false);
            Show(lockedAreaUI, true);
            break;
        case ItemAreaType::Priced:
            ShowAmounts();
            break;
        case ItemAreaType::Buy:
            HideSigns();
            Show(rewardedUI, true);
            break;
        case ItemAreaType::Upgrade:
            if (itemObject != nullptr) itemObject->SetDefaultMat(defaultMat);
            HideSigns();
            Show(upgradeUI, true);
            break;
        case ItemAreaType::Completed:
            AreaCompleted();
            if (RCW::UPGRADES_ON()) {
                // A completed rewarded item keeps the material it was authored with.
                if (houseItem != nullptr && houseItem->itemType == HouseItemType::Priced && itemObject != nullptr) {
                    // Passes true for `instant`, as the item was finished before this area
                    // started; UpgradeItem passes false during play.
                    itemObject->ItemUpgraded(true);
                }
            } else if (itemObject != nullptr) {
                itemObject->SetDefaultMat(defaultMat);
            }
            HideSigns();
            break;
    }
}

// The order of the tests matters: a missing or locked item ends at Locked before its other flags
// are read. Past the purchase test, rewarded, upgraded and main items are Completed; the remaining
// priced ones offer an upgrade only while upgrades are switched on.
void ArcadeIdleItemArea::SetAreaType() {
    if (houseItem == nullptr || !houseItem->IsUnlocked()) {
        areaType = ItemAreaType::Locked;
    } else if (!houseItem->IsPurchased()) {
        areaType = houseItem->itemType == HouseItemType::Priced ? ItemAreaType::Priced : ItemAreaType::Buy;
    } else if (houseItem->itemType == HouseItemType::Rewarded || houseItem->IsUpgraded() || main) {
        areaType = ItemAreaType::Completed;
    } else {
        areaType = RCW::UPGRADES_ON() ? ItemAreaType::Upgrade : ItemAreaType::Completed;
    }
}

int ArcadeIdleItemArea::GetRemainingAmount() const {
    return houseItem != nullptr ? houseItem->price - houseItem->SpentMoney() : 0;
}

void ArcadeIdleItemArea::UnlockItem() {
    if (areaCol != nullptr) areaCol->SetEnabled(true);
    // Stored before SetAreaType runs, which would otherwise still answer Locked.
    if (houseItem != nullptr) houseItem->SetUnlocked();
    Show(lockedAreaUI, false);
    Show(defaultUI, true);
    SetAreaType();
}

void ArcadeIdleItemArea::SwitchColor(Color targetColor) {
    if (frameImage != nullptr) area_frame::TweenColor(*frameImage, targetColor);
}

void ArcadeIdleItemArea::UpdateSpentMoney(int amount) {
    if (houseItem == nullptr) return;
    houseItem->UpdateSpentMoney(amount);
    if (itemObject != nullptr) itemObject->UpdateMaterialHeight(PaidRatio(*houseItem));
    if (spentMoneyText != nullptr) spentMoneyText->SetText(std::to_string(houseItem->SpentMoney()));
}

void ArcadeIdleItemArea::PurchaseItem() {
    if (itemObject != nullptr) itemObject->SetDefaultMat(defaultMat);
    SetAreaType();
    if (itemT != nullptr) {
        Transform& model = *itemT;
        // Read before the pulse starts, so the second leg returns to this exact scale and not to
        // the enlarged one.
        const Vector3 scale = model.localScale();
        engine::Tween::Sequence()
            .Append(engine::Tween::Scale(model, scale * kPulseScale, kPulseTime).SetEase(engine::Ease::OutQuad))
            .Append(engine::Tween::Scale(model, scale, kPulseTime).SetEase(engine::Ease::InQuad));
    }
    HideSigns();
    // Main and rewarded items have no upgrade step, so their area closes here.
    if (main || (houseItem != nullptr && houseItem->itemType == HouseItemType::Rewarded)) {
        AreaCompleted();
    } else {
        Show(upgradeUI, true);
    }
}

void ArcadeIdleItemArea::UpgradeItem() {
    if (areaCol != nullptr) areaCol->SetEnabled(false);
    if (itemObject != nullptr) itemObject->ItemUpgraded(false);
    SetAreaType();
    HideSigns();
    if (frameImage != nullptr) frameImage->gameObject().SetActive(false);
}

// Follows PurchaseItem when upgrades are off, and HideSigns takes down the upgrade sign that
// PurchaseItem has just shown.
void ArcadeIdleItemArea::UpgradeWithComplete() {
    if (itemObject != nullptr) itemObject->SetDefaultMat(defaultMat);
    if (areaCol != nullptr) areaCol->SetEnabled(false);
    SetAreaType();
    HideSigns();
    if (frameImage != nullptr) frameImage->gameObject().SetActive(false);
}

void ArcadeIdleItemArea::AreaCompleted() {
    if (areaCol != nullptr) areaCol->SetEnabled(false);
    if (frameImage != nullptr) frameImage->gameObject().SetActive(false);
}

void ArcadeIdleItemArea::ShowAmounts() {
    if (houseItem == nullptr) return;
    if (targetMoneyText != nullptr) targetMoneyText->SetText(std::to_string(houseItem->price));
    if (spentMoneyText != nullptr) spentMoneyText->SetText(std::to_string(houseItem->SpentMoney()));
    if (itemObject != nullptr) itemObject->UpdateMaterialHeight(PaidRatio(*houseItem));
}

// Clears all four signs, so a caller shows its own sign after this call, not before.
void ArcadeIdleItemArea::HideSigns() {
    Show(lockedAreaUI, false);
    Show(rewardedUI, false);
    Show(defaultUI, false);
    Show(upgradeUI, false);
}
