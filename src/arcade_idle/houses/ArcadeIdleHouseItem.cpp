#include "arcade_idle/houses/ArcadeIdleHouseItem.h"

#include "common/variables/Variable.h"
#include "services/Analytics.h"
#include "services/LevelCounter.h"

using Ambergrid::Variables::Variable;

void ArcadeIdleHouseItem::SetUnlocked() {
    unlocked->SetValue(true);
    Variable::SavePrefs();
}

void ArcadeIdleHouseItem::SetPurchased() {
    Corvane::Analytics::Event("item_" + name() + "_purchased", LevelCounter::Current() - 1);
    purchased->SetValue(true);
    Variable::SavePrefs();
}

void ArcadeIdleHouseItem::SetUpgraded() {
    Corvane::Analytics::Event("item_" + name() + "_upgraded", LevelCounter::Current() - 1);
    upgraded->SetValue(true);
    Variable::SavePrefs();
}

void ArcadeIdleHouseItem::UpdateSpentMoney(int amount) {
    spentMoney->SetValue(spentMoney->Value() + amount);
    // Into the store beside the wallet, not yet to disk: the transfer saves the
    // pair once it ends, and a save or a quit before that finds them together.
    if (spentMoney->bindToPrefs) spentMoney->StoreInPrefs();
}

bool ArcadeIdleHouseItem::CheckItemPurchased() {
    if (spentMoney->Value() < price) return false;
    SetPurchased();
    return true;
}
