/*
 * Sets up the start screen and settles upgrade sales. Start initialises the buttons first, because
 * the balance checks further down read the prices that Init fills in; it then hides what the
 * remote values or the first level rule out and chooses how the upgrades are offered. A sale comes
 * back through OnButtonPressed, which charges the wallet, saves the variables and compares the
 * prices with the balance again.
 */
#include "meta/start/LevelStartCanvasBehaviour.h"

#include "common/variables/Variable.h"
#include "meta/map/MapHandler.h"
#include "platform/prefs/PlayerPrefs.h"
#include "run/level/LevelManager.h"
#include "run/state/GameManager.h"
#include "run/wallet/CollectibleUIHandler.h"
#include "services/LevelCounter.h"
#include "services/RCW.h"
#include "shop/ShopManager.h"

namespace {

int StoredBalance() {
    return engine::PlayerPrefs::GetInt(CollectibleUIHandler::kDollarsKey, 0);
}

}  // namespace

void LevelStartCanvasBehaviour::SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* go = object.Get()) go->SetActive(active);
}

void LevelStartCanvasBehaviour::Start() {
    Ref<LevelStartCanvasBehaviour> self(this);
    for (const Ref<IncrementalButton>& button : buttons) {
        if (button == nullptr) continue;
        // The button keeps this callback, so it holds a Ref and does nothing once the screen is
        // gone.
        button->Init([self](int price, bool fromRw, bool stack) {
            if (self != nullptr) self->OnButtonPressed(price, fromRw, stack);
        });
    }

    if (!RCW::SHOP_ON()) SetActive(shopButton, false);
    if (!RCW::NAMING_ON()) SetActive(nameButton, false);
    if (!RCW::PROGRESSION_MAP_ON()) SetActive(mapButton, false);

    // The first level is the player's first look at the run: nothing else on screen.
    if (LevelCounter::Current() <= 1) {
        SetActive(shopButton, false);
        SetActive(buttonsGO, false);
        SetActive(mapButton, false);
        SetActive(nameButton, false);
    }

    // The old method judges each upgrade by its price. The other one offers one of the first two
    // for a video, drawn at random, whatever the balance; pick has to be 0 or 1 so that 1 - pick
    // names the other.
    if (RCW::INCREMENTAL_METHOD_OLD()) {
        CheckButtonPrice();
    } else if (buttons.size() >= 2 && buttons[0] != nullptr && buttons[1] != nullptr) {
        const int pick = Random::Range(0, 2);
        buttons[static_cast<std::size_t>(pick)]->EnableRewardedButton();
        IncrementalButton& other = *buttons[static_cast<std::size_t>(1 - pick)];
        // A balance equal to the price still buys: 150 against 150 leaves the button enabled.
        if (StoredBalance() < other.GetCurrentPrice()) other.DisableButton();
    }

    // Comes last because AnimateButton skips a button that was disabled above.
    for (const Ref<IncrementalButton>& button : buttons) {
        if (button != nullptr) button->AnimateButton();
    }
}

void LevelStartCanvasBehaviour::CheckButtonPrice() {
    const int balance = StoredBalance();
    for (const Ref<IncrementalButton>& button : buttons) {
        if (button == nullptr || button->disabled) continue;
        // The switch goes one way: a balance that grows later does not bring the priced version
        // back here.
        if (button->GetCurrentPrice() > balance) button->EnableRewardedButton();
    }
}

void LevelStartCanvasBehaviour::OnButtonPressed(int price, bool fromRw, bool stack) {
    EnableRwButtons();
    if (stack) {
        if (GameManager* game = GameManager::Instance()) game->IncreaseStartStackCount();
    }
    // A sale by video also reports its price, but that price is not charged.
    if (!fromRw) {
        LevelManager* level = LevelManager::Instance();
        if (CollectibleUIHandler* wallet =
                level != nullptr ? level->collectibleUIHandler.Get() : nullptr) {
            wallet->UpdateDollar(-price);
        } else {
            Debug::LogWarning("LevelStartCanvasBehaviour: no wallet to charge the upgrade");
        }
    }
    Ambergrid::Variables::Variable::SavePrefs();
    // Runs after the charge, because both the balance and the price of the sold upgrade have
    // changed.
    CheckButtonPrice();
}

void LevelStartCanvasBehaviour::EnableRwButtons() {
    SetRwButtonsInteractable(true);
}

void LevelStartCanvasBehaviour::DisableRwButtons() {
    SetRwButtonsInteractable(false);
}

void LevelStartCanvasBehaviour::SetRwButtonsInteractable(bool interactable) {
    for (const Ref<IncrementalButton>& button : buttons) {
        if (button == nullptr) continue;
        if (engine::Button* rw = button->rwButton.Get()) rw->SetInteractable(interactable);
    }
}

void LevelStartCanvasBehaviour::OnShopActivated() {
    if (ShopManager* shop = shopManager.Get()) shop->Init();
}

void LevelStartCanvasBehaviour::OnMapActivated() {
    if (MapHandler* map = mapHandler.Get()) map->OpenMap();
}

void LevelStartCanvasBehaviour::DisableCanvas() {
    gameObject().SetActive(false);
}
