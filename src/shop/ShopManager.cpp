/*
 * Runs the skin shop and the special offer that can precede it. Two catalogues, couples and money,
 * share one set of methods: CatalogueOf bundles the items, buttons and stored selection of a tab,
 * and activeTabType says which tab purchases and offers act on. Buying picks a random locked skin,
 * unlocks and selects it, then charges the wallet. An offer sets activeTabType and offerIndex,
 * which OfferedItemUnlocked later reads. Closing the shop passes the stored selections to
 * GameManager.
 */
#include "shop/ShopManager.h"

#include <string>

#include "common/variables/Variable.h"
#include "platform/services/Haptics.h"
#include "run/characters/CharacterSkin.h"
#include "run/level/LevelManager.h"
#include "run/stack/MoneySkin.h"
#include "run/state/GameManager.h"
#include "run/wallet/CollectibleUIHandler.h"
#include "services/AdManager.h"
#include "services/Analytics.h"
#include "services/LevelCounter.h"
#include "services/RCW.h"

using Ambergrid::Variables::Variable;

namespace {

void Show(const Ref<GameObject>& object, bool visible) {
    if (object != nullptr) object->SetActive(visible);
}

void Show(const Ref<engine::Image>& image, bool visible) {
    if (image != nullptr) image->gameObject().SetActive(visible);
}

void SetText(const Ref<engine::Text>& label, const std::string& text) {
    if (label != nullptr) label->SetText(text);
}

// An empty catalogue has nothing locked, so it counts as fully owned.
bool AnyLocked(const std::vector<ShopItem*>& items) {
    for (const ShopItem* item : items) {
        if (!item->IsUnlocked()) return true;
    }
    return false;
}

}  // namespace

void ShopManager::Start() {
    activeTabType = TabType::Couple;
    // No offer is made on the level the session began with. Without the variable both sides of the
    // test are equal, which also means no offer.
    const int first = sessionFirstLevel != nullptr ? sessionFirstLevel->Value() : LevelCounter::Current();
    if (RCW::SPECIAL_OFFER_ON() && first != LevelCounter::Current()) ShowOffer();
}

// Gives a light view, not a copy: items and buttons point at this manager's own lists, so changes
// made through them are real.
ShopManager::Catalogue ShopManager::CatalogueOf(TabType tab) {
    if (tab == TabType::Couple) return {&coupleItems, &coupleButtons, activeCoupleIndex, coupleGrid, coupleDisplayImage};
    return {&moneyItems, &moneyButtons, activeMoneyIndex, moneyGrid, moneyDisplayImage};
}

int ShopManager::ActiveIndexOf(const Catalogue& catalogue) {
    // A missing variable means the first skin. With 9 skins, a stored 9 gives -1, and an empty
    // catalogue always does.
    const int index = catalogue.activeIndex != nullptr ? catalogue.activeIndex->Value() : 0;
    // A stored index outside the catalogue selects nothing rather than reading past it.
    return index >= 0 && index < static_cast<int>(catalogue.items->size()) ? index : -1;
}

// Without a level or wallet the balance is 0, so a positive price cannot be met.
int ShopManager::Balance() {
    LevelManager* level = LevelManager::Instance();
    CollectibleUIHandler* wallet = level != nullptr ? level->collectibleUIHandler.Get() : nullptr;
    return wallet != nullptr ? wallet->TotalDollars() : 0;
}

// Shop events carry the level before the counter's present one: with the counter at 7 they report
// 6.
int ShopManager::WonLevel() const { return LevelCounter::Current() - 1; }

void ShopManager::Init() {
    if (offerPanel != nullptr) offerPanel->gameObject().SetActive(false);
    Show(shopCanvas, true);
    // Opens the tab last in use, which after an offer is the tab of the offered skin.
    OpenTab(activeTabType);
    // An amount of 0 charges nothing and only refreshes the label.
    SetMoneyAmount(0);
    CheckUnlockedItemCount();
    SetText(buttonPriceText, std::to_string(buttonPrice));
}

void ShopManager::OnCoupleTabSelected() { OpenTab(TabType::Couple); }

void ShopManager::OnMoneyTabSelected() { OpenTab(TabType::Money); }

void ShopManager::OpenTab(TabType tab) {
    engine::Haptics::PlayTransient(kSelectIntensity, kSelectSharpness);
    // Must come before the calls below: CheckUnlockedItemCount and SwitchDisplayImage read the tab
    // from this field.
    activeTabType = tab;
    const bool couple = tab == TabType::Couple;
    SetText(shopTitle, couple ? "COUPLES" : "MONEYS");
    const Ref<ShopTabButton>& open = couple ? coupleTab : moneyTab;
    const Ref<ShopTabButton>& other = couple ? moneyTab : coupleTab;
    if (other != nullptr) other->OnDeselected();
    if (open != nullptr) open->OnSelected();
    SetItems(CatalogueOf(tab));
    Show(coupleGrid, couple);
    Show(moneyGrid, !couple);
    CheckUnlockedItemCount();
    SwitchDisplayImage();
}

void ShopManager::SetItems(const Catalogue& catalogue) {
    const std::vector<ShopItem*>& items = *catalogue.items;
    const std::vector<Ref<ShopItemBehaviour>>& buttons = *catalogue.buttons;
    const int active = ActiveIndexOf(catalogue);
    // Skin and button belong together by position, and the walk ends with the shorter list.
    // Reordering one list in the scene without the other would show wrong pictures.
    for (std::size_t i = 0; i < items.size() && i < buttons.size(); ++i) {
        ShopItemBehaviour* button = buttons[i].Get();
        if (button == nullptr) continue;
        if (items[i]->IsUnlocked()) {
            button->Activate();
            button->SetItemImage(items[i]->itemButtonSprite);
        } else {
            button->Deactivate();
            button->SetItemImage(items[i]->itemButtonClosedSprite);
        }
        // An active index of -1 matches no button, so every mark is cleared.
        if (static_cast<int>(i) == active) button->OnItemSelected();
        else button->ReleaseItem();
    }
}

// Purchases draw from the locked skins, so their buttons disappear once the open tab has none
// left.
void ShopManager::CheckUnlockedItemCount() {
    const bool anyLocked = AnyLocked(*CatalogueOf(activeTabType).items);
    for (const Ref<engine::Button>& button : purchaseButtons) {
        if (button != nullptr) button->gameObject().SetActive(anyLocked);
    }
    if (anyLocked) CheckMoney();
}

// Touches only the price button, since the video button does not depend on money. A balance equal
// to the price is enough.
void ShopManager::CheckMoney() {
    if (purchaseButtons.size() <= static_cast<std::size_t>(kPriceButton)) return;
    if (engine::Button* price = purchaseButtons[kPriceButton].Get()) price->SetInteractable(Balance() >= buttonPrice);
}

void ShopManager::SwitchDisplayImage() {
    const bool couple = activeTabType == TabType::Couple;
    const Catalogue catalogue = CatalogueOf(activeTabType);
    const int active = ActiveIndexOf(catalogue);
    // Without a valid selection the picture stays as it was, but the visibility below still
    // follows the tab.
    if (catalogue.displayImage != nullptr && active >= 0) {
        catalogue.displayImage->SetSprite((*catalogue.items)[static_cast<std::size_t>(active)]->itemSprite);
    }
    Show(coupleDisplayImage, couple);
    Show(moneyDisplayImage, !couple);
}

void ShopManager::OnCoupleSelected(int index) {
    engine::Haptics::PlayTransient(kSelectIntensity, kSelectSharpness);
    SetActiveCoupleIndex(index);
    SwitchDisplayImage();
}

void ShopManager::OnMoneySelected(int index) {
    engine::Haptics::PlayTransient(kSelectIntensity, kSelectSharpness);
    SetActiveMoneyIndex(index);
    SwitchDisplayImage();
}

void ShopManager::SetActiveCoupleIndex(int index) { SetActiveIndex(TabType::Couple, index); }

void ShopManager::SetActiveMoneyIndex(int index) { SetActiveIndex(TabType::Money, index); }

// Makes one skin the selected one and saves the choice; an index outside the catalogue changes
// nothing. Ownership is not tested here, since Deactivate already makes the buttons of locked
// skins uninteractable.
void ShopManager::SetActiveIndex(TabType tab, int index) {
    const Catalogue catalogue = CatalogueOf(tab);
    if (index < 0 || index >= static_cast<int>(catalogue.items->size())) {
        Debug::LogWarning("ShopManager: no skin " + std::to_string(index));
        return;
    }
    // All buttons are released first because the former selection is not looked up, and this
    // leaves at most one marked.
    for (const Ref<ShopItemBehaviour>& button : *catalogue.buttons) {
        if (button != nullptr) button->ReleaseItem();
    }
    const auto i = static_cast<std::size_t>(index);
    // A skin without a button can still be selected; only the marking is skipped.
    if (i < catalogue.buttons->size()) {
        if (ShopItemBehaviour* button = (*catalogue.buttons)[i].Get()) {
            button->SetItemImage((*catalogue.items)[i]->itemButtonSprite);
            button->Activate();
            button->OnItemSelected();
        }
    }
    if (catalogue.activeIndex != nullptr) catalogue.activeIndex->SetValue(index);
    Variable::SavePrefs();
}

// Gathers the indices of locked skins and draws one with equal chance, or gives -1 when all are
// owned. With skins 2, 5 and 7 locked, a draw of 1 returns 5. The list is a reused member, so its
// content lasts only until the next call.
int ShopManager::PickRandomLocked(const Catalogue& catalogue) {
    std::vector<int>& locked = lockedScratch_;
    locked.clear();
    for (std::size_t i = 0; i < catalogue.items->size(); ++i) {
        if (!(*catalogue.items)[i]->IsUnlocked()) locked.push_back(static_cast<int>(i));
    }
    if (locked.empty()) return -1;
    // Relies on Range leaving out its upper bound, as an index equal to the size would read past
    // the list.
    return locked[static_cast<std::size_t>(Random::Range(0, static_cast<int>(locked.size())))];
}

// The index must be valid, because it is used before SetActiveIndex checks it. Ownership is set
// first so that the count of locked skins below already includes this purchase.
void ShopManager::Unlock(TabType tab, int index) {
    const Catalogue catalogue = CatalogueOf(tab);
    (*catalogue.items)[static_cast<std::size_t>(index)]->SetUnlocked();
    SetActiveIndex(tab, index);
    SwitchDisplayImage();
    CheckUnlockedItemCount();
    engine::Haptics::PlayPreset(engine::HapticPreset::Success);
}

void ShopManager::UnlockCouple(int index) { Unlock(TabType::Couple, index); }

void ShopManager::UnlockMoney(int index) { Unlock(TabType::Money, index); }

void ShopManager::OnItemUnlock() {
    const bool couple = activeTabType == TabType::Couple;
    // The button is disabled below the price; a call that slips past it buys nothing.
    if (Balance() < buttonPrice) return;
    Corvane::Analytics::Event(couple ? "price_shop_couple_unlocked" : "price_shop_money_unlocked", WonLevel());
    const int index = PickRandomLocked(CatalogueOf(activeTabType));
    if (index < 0) return;
    Unlock(activeTabType, index);
    // Charged only after a skin was found and unlocked, so a fully owned catalogue costs nothing.
    SetMoneyAmount(buttonPrice);
    // Unlock checked the price against the balance before payment. With 1000 dollars and a price
    // of 600 the button was still enabled then; now 400 remain and it must be disabled.
    CheckMoney();
}

void ShopManager::OnRewardedItemUnlock() {
    if (AdManager* ads = AdManager::Instance()) ads->SetLastInterstitialTime();
    const bool couple = activeTabType == TabType::Couple;
    Corvane::Analytics::Event(couple ? "rw_shop_couple_unlocked" : "rw_shop_money_unlocked", WonLevel());
    const int index = PickRandomLocked(CatalogueOf(activeTabType));
    // The skin is paid for with a video, so the wallet is not charged.
    if (index >= 0) Unlock(activeTabType, index);
    CheckMoney();
}

// The amount is what to take from the wallet, not the new balance. The label is read back from the
// wallet afterwards, so it shows the wallet's own total.
void ShopManager::SetMoneyAmount(int amount) {
    LevelManager* level = LevelManager::Instance();
    CollectibleUIHandler* wallet = level != nullptr ? level->collectibleUIHandler.Get() : nullptr;
    if (wallet == nullptr) return;
    if (amount != 0) wallet->UpdateDollar(-amount);
    SetText(moneyAmountText, std::to_string(wallet->TotalDollars()));
}

void ShopManager::ActivateButtons() {
    if (!purchaseButtons.empty() && purchaseButtons[kVideoButton] != nullptr) {
        purchaseButtons[kVideoButton]->SetInteractable(true);
    }
    // The price button is not simply enabled: it comes back only if the balance covers the price.
    CheckMoney();
}

void ShopManager::DeactivateButtons() {
    for (const Ref<engine::Button>& button : purchaseButtons) {
        if (button != nullptr) button->SetInteractable(false);
    }
}

void ShopManager::CloseShop() {
    if (GameManager* game = GameManager::Instance()) {
        // The stored index is cast straight to the enum, so the order of the catalogue must match
        // the order of CharacterSkin, and likewise MoneySkin below.
        if (activeCoupleIndex != nullptr) game->SetCharacterSkin(static_cast<CharacterSkin>(activeCoupleIndex->Value()));
        if (activeMoneyIndex != nullptr) game->SetMoneySkin(static_cast<MoneySkin>(activeMoneyIndex->Value()));
    }
    Show(shopCanvas, false);
}

bool ShopManager::TryOffer(TabType tab) {
    // Set even when nothing is found. If the second catalogue is then tried, its own call
    // overwrites the tab, so a successful offer leaves tab and offerIndex in agreement.
    activeTabType = tab;
    const int index = PickRandomLocked(CatalogueOf(tab));
    if (index < 0) return false;
    offerIndex = index;
    return true;
}

bool ShopManager::GetRandomCouple() { return TryOffer(TabType::Couple); }

bool ShopManager::GetRandomMoney() { return TryOffer(TabType::Money); }

void ShopManager::ShowOffer() {
    const int level = LevelCounter::Current();
    // Offers come at levels 4, 7, 10 and so on, every third level.
    if (level < 4 || (level - 1) % 3 != 0) return;
    // The first choice alternates: level 4 gives 3 / 3 = 1, odd, so couples; level 7 gives 2, so
    // money; level 10 couples again. The other catalogue is tried only when the first has nothing
    // locked.
    const bool coupleFirst = ((level - 1) / 3) % 2 == 1;
    const bool found = coupleFirst ? (GetRandomCouple() || GetRandomMoney()) : (GetRandomMoney() || GetRandomCouple());
    if (!found || offerPanel == nullptr) return;
    OfferPanel& panel = *offerPanel;
    if (activeTabType == TabType::Couple) {
        panel.SetCoupleImage(coupleItems[static_cast<std::size_t>(offerIndex)]->itemOfferSprite);
        SetText(panel.getButtonText, "GET THEM");
        SetText(panel.loseButtonText, "LOSE THEM");
        SetText(panel.typeTitleText, "NEW COUPLE!");
        // Setting one picture only switches that picture on, so one left from an earlier offer of
        // the other kind must be hidden.
        Show(panel.moneyImage, false);
    } else {
        panel.SetMoneyImage(moneyItems[static_cast<std::size_t>(offerIndex)]->itemOfferSprite);
        SetText(panel.getButtonText, "GET IT");
        SetText(panel.loseButtonText, "LOSE IT");
        SetText(panel.typeTitleText, "NEW MONEY SKIN!");
        Show(panel.coupleImage, false);
    }
    panel.Init();
    Show(shopCanvas, true);
}

void ShopManager::OfferedItemUnlocked() {
    const bool couple = activeTabType == TabType::Couple;
    Corvane::Analytics::Event(couple ? "offer_couple_unlocked" : "offer_money_unlocked", WonLevel());
    const Catalogue catalogue = CatalogueOf(activeTabType);
    if (offerIndex >= 0 && offerIndex < static_cast<int>(catalogue.items->size())) {
        (*catalogue.items)[static_cast<std::size_t>(offerIndex)]->SetUnlocked();
        if (catalogue.activeIndex != nullptr) catalogue.activeIndex->SetValue(offerIndex);
        // SetUnlocked saved before the new selection was stored, so a second save is needed to
        // keep it.
        Variable::SavePrefs();
    }
    // Init redraws the grid from the stored values, which shows the new skin as owned and
    // selected. With offers switched off meanwhile, the canvas just closes.
    if (RCW::SPECIAL_OFFER_ON()) Init();
    else Show(shopCanvas, false);
}
