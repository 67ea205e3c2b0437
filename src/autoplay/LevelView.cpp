/*
 * Gathers a level scene's parts into one set of references, so that per-frame code need not search
 * the scene. Find starts from an empty view and requires only the level manager. Other parts are
 * optional: a missing one leaves its reference null, along with the buttons reached through it, so
 * each has to be tested before use. Pop-ups are stored together with their buttons, and Shown
 * tells whether one stands in front.
 */
#include "autoplay/LevelView.h"

#include <cmath>

#include "arcade_idle/flow/ArcadeIdleManager.h"
#include "arcade_idle/houses/ArcadeIdleHouseOffer.h"
#include "arcade_idle/popups/ArcadeIdleMoneyPopUp.h"
#include "arcade_idle/popups/ArcadeIdlePopUp.h"
#include "arcade_idle/popups/ArcadeIdlePopUpManager.h"
#include "arcade_idle/walker/ArcadeIdleCharacterController.h"
#include "content/arcade_idle/PopUpPrefabs.h"
#include "content/meta/MapPrefabs.h"
#include "meta/bonus/ChestButton.h"
#include "meta/bonus/ChestHandler.h"
#include "meta/level_end/LevelEndCanvasBehaviour.h"
#include "meta/level_end/SliderPinMove.h"
#include "meta/map/MapHandler.h"
#include "meta/naming/CharacterNamer.h"
#include "meta/start/IncrementalButton.h"
#include "meta/start/LevelStartCanvasBehaviour.h"
#include "minigame/MinigameCharacterController.h"
#include "minigame/MinigameController.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "run/input/InputManager.h"
#include "run/level/LevelManager.h"
#include "run/movement/MoveScript.h"
#include "run/state/GameManager.h"
#include "services/RewardedButton.h"
#include "shop/ShopManager.h"

namespace autoplay {

namespace {

engine::Button* ButtonUnder(Transform* parent, const char* name) {
    // A null parent, a missing child and a child without a button all give null, so a renamed
    // object shows up as an absent button and not as an error.
    Transform* child = parent != nullptr ? parent->Find(name) : nullptr;
    return child != nullptr ? child->GetComponent<engine::Button>() : nullptr;
}

engine::Button* ButtonOf(RewardedButton* rewarded) {
    return rewarded != nullptr ? rewarded->button.Get() : nullptr;
}

void AddPopUp(std::vector<PopUpButtons>& list, engine::RectTransform* slide, RewardedButton* accept,
              engine::Button* decline) {
    // A pop-up without a panel gets no entry, so positions in the list are not fixed: without the
    // money pop-up, the next-house one moves from index 3 to 2.
    if (slide == nullptr) return;
    // The sliding rectangle's own object serves as the panel, so one object answers both whether
    // it is active and whether it has slid in.
    list.push_back({&slide->gameObject(), slide, ButtonOf(accept), decline});
}

}  // namespace

bool PopUpButtons::Shown() const {
    const GameObject* go = panel.Get();
    if (go == nullptr || !go->activeInHierarchy()) return false;
    const engine::RectTransform* rect = slide.Get();
    // The tolerance allows for a slide that stops just off zero: x = 0.4 counts as shown, x = -1.0
    // does not. A panel without a slide is judged by its active state alone.
    return rect == nullptr || std::fabs(rect->anchoredPosition().x) < 1.0f;
}

bool LevelView::Find() {
    *this = LevelView{};
    // Passing true includes inactive objects, which matters because a screen may still be hidden
    // when the scene has just loaded.
    level = FindObjectOfType<LevelManager>(true);
    if (level == nullptr) return false;
    game = FindObjectOfType<GameManager>(true);
    input = FindObjectOfType<InputManager>(true);
    move = level->playerMovement;

    start = FindObjectOfType<LevelStartCanvasBehaviour>(true);
    if (start != nullptr) {
        play = ButtonUnder(&start->transform(), "PlayButton");
        for (const Ref<IncrementalButton>& upgrade : start->buttons) {
            // Dropping empty entries closes the gaps, so an index here need not match the one in
            // start->buttons: A, null, C becomes A, C.
            if (upgrade != nullptr) upgrades.push_back(upgrade);
        }
    }

    levelEnd = FindObjectOfType<LevelEndCanvasBehaviour>(true);
    if (levelEnd != nullptr) {
        if (GameObject* claimGroup = levelEnd->claimx3.Get()) claim = ButtonUnder(&claimGroup->transform(), "ClaimButton");
        if (GameObject* skip = levelEnd->skipLevel.Get()) continueButton = skip->GetComponent<engine::Button>();
        pin = FindObjectOfType<SliderPinMove>(true);
    }

    namer = FindObjectOfType<CharacterNamer>(true);
    if (namer != nullptr && namer->nameCanvas != nullptr) {
        namerClose = ButtonUnder(&namer->nameCanvas->transform(), "CloseButton");
    }
    shop = FindObjectOfType<ShopManager>(true);
    if (shop != nullptr) {
        if (shop->shopCanvas != nullptr) shopClose = ButtonUnder(&shop->shopCanvas->transform(), "CloseButton");
        shopOffer = shop->offerPanel;
        if (shopOffer != nullptr && shopOffer->loseItButton != nullptr) {
            shopOfferLose = shopOffer->loseItButton->GetComponent<engine::Button>();
        }
    }
    chests = FindObjectOfType<ChestHandler>(true);
    if (chests != nullptr) {
        chestsClose = ButtonUnder(&chests->transform(), "CloseButton");
        for (ChestButton* chest : chests->gameObject().GetComponentsInChildren<ChestButton>(true)) {
            if (chest->button != nullptr) chestButtons.push_back(chest->button);
        }
    }
    map = FindObjectOfType<MapHandler>(true);
    if (map != nullptr) {
        // The search starts at the root of the map's hierarchy, so it also finds buttons that are
        // not below the handler itself.
        const MapParts parts = FindMapParts(map->transform().root().gameObject());
        mapClose = parts.closeButton;
        mapDone = parts.doneButton;
    }

    idle = FindObjectOfType<ArcadeIdleManager>(true);
    if (idle != nullptr) {
        walker = idle->characterController;
        houses = idle->generator;
        if (engine::RectTransform* button = idle->reloadButton.Get()) reload = button->GetComponent<engine::Button>();
        offer = idle->houseOffer;
        if (ArcadeIdlePopUpManager* popUps = idle->popUpManager.Get()) {
            const ArcadeIdleCanvasParts parts = FindArcadeIdleCanvasParts(popUps->gameObject());
            // Yields null both for a missing pop-up and for one without a panel, and AddPopUp then
            // skips it.
            auto slideOf = [](const auto& popUp) { return popUp != nullptr ? popUp->popUp.Get() : nullptr; };
            AddPopUp(idlePopUps, slideOf(popUps->buyItemPopUp), parts.buyItemRewarded, parts.buyItemClose);
            AddPopUp(idlePopUps, slideOf(popUps->upgradeItemPopUp), parts.upgradeItemRewarded, parts.upgradeItemClose);
            AddPopUp(idlePopUps, slideOf(popUps->moneyPopUp), parts.moneyRewarded, parts.moneyClose);
            // This pop-up has no rewarded button, so the next-house button takes the decline place
            // and is the only way to answer it.
            AddPopUp(idlePopUps, slideOf(popUps->upgradeHousePopUp), nullptr, parts.nextHouse);
        }
    }

    minigame = FindObjectOfType<MinigameController>(true);
    if (minigame != nullptr) steering = minigame->characterController;
    return true;
}

}  // namespace autoplay
