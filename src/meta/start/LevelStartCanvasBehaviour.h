#pragma once

#include <vector>

#include "meta/start/IncrementalButton.h"
#include "platform/Prelude.h"

class ShopManager;
class MapHandler;

// The screen before a level starts: the two incremental upgrades and the
// buttons that open the shop, the house map and the character naming. None
// of them is offered on the first level.
class LevelStartCanvasBehaviour : public engine::Behaviour {
public:
    std::vector<Ref<IncrementalButton>> buttons;
    Ref<GameObject> buttonsGO;
    Ref<GameObject> shopButton;
    Ref<GameObject> mapButton;
    Ref<GameObject> nameButton;
    Ref<ShopManager> shopManager;
    Ref<MapHandler> mapHandler;

    void Start() override;

    void EnableRwButtons();
    void DisableRwButtons();
    void OnShopActivated();
    void OnMapActivated();
    void DisableCanvas();

    // Every upgrade reports here once bought.
    void OnButtonPressed(int price, bool fromRw, bool stack);
    // Upgrades that the stored balance does not pay for switch to their video version.
    void CheckButtonPrice();

private:
    void SetRwButtonsInteractable(bool interactable);
    static void SetActive(const Ref<GameObject>& object, bool active);
};
