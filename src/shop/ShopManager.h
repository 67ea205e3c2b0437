#pragma once

#include <string>
#include <vector>

#include "common/variables/IntVariable.h"
#include "platform/Prelude.h"
#include "platform/data/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shop/OfferPanel.h"
#include "shop/ShopItem.h"
#include "shop/ShopItemBehaviour.h"
#include "shop/ShopTabButton.h"
#include "shop/TabType.h"

// The skin shop: two catalogues whose locked skins are unlocked at random for
// a fixed price or a rewarded video, the free choice among owned skins
// (applied to the game when the shop closes), and the special offer made at
// scene start every third level.
class ShopManager : public engine::Behaviour {
public:
    // After the game state's first frame, which stops every tween: the offer's
    // shine and icon shake start behind it.
    static constexpr int kExecutionOrder = 10;
    static constexpr int kVideoButton = 0;
    static constexpr int kPriceButton = 1;
    static constexpr float kSelectIntensity = 0.45f;
    static constexpr float kSelectSharpness = 0.35f;

    Ref<GameObject> shopCanvas;
    Ref<OfferPanel> offerPanel;
    Ambergrid::Variables::IntVariable* activeCoupleIndex = nullptr;
    Ambergrid::Variables::IntVariable* activeMoneyIndex = nullptr;
    Ref<ShopTabButton> coupleTab;
    Ref<ShopTabButton> moneyTab;
    Ref<GameObject> coupleGrid;
    Ref<GameObject> moneyGrid;
    Ref<engine::Image> coupleDisplayImage;
    Ref<engine::Image> moneyDisplayImage;
    std::vector<ShopItem*> coupleItems;
    std::vector<ShopItem*> moneyItems;
    std::vector<Ref<ShopItemBehaviour>> coupleButtons;
    std::vector<Ref<ShopItemBehaviour>> moneyButtons;
    // 0 the video unlock button, 1 the price unlock button.
    std::vector<Ref<engine::Button>> purchaseButtons;
    Ref<engine::Text> shopTitle;
    Ref<engine::Text> buttonPriceText;
    Ref<engine::Text> moneyAmountText;
    Ambergrid::Variables::IntVariable* sessionFirstLevel = nullptr;
    int offerIndex = 0;
    TabType activeTabType = TabType::Couple;
    int buttonPrice = 4000;

    BILLFOLD_REFLECT(ShopManager, shopCanvas, offerPanel, activeCoupleIndex, activeMoneyIndex, coupleTab, moneyTab,
                     coupleGrid, moneyGrid, coupleDisplayImage, moneyDisplayImage, coupleItems, moneyItems,
                     coupleButtons, moneyButtons, purchaseButtons, shopTitle, buttonPriceText, moneyAmountText,
                     sessionFirstLevel, offerIndex, activeTabType, buttonPrice)

    void Start() override;

    void Init();
    void OnCoupleTabSelected();
    void OnMoneyTabSelected();
    void OnCoupleSelected(int index);
    void OnMoneySelected(int index);
    void OnItemUnlock();
    void OnRewardedItemUnlock();
    void ActivateButtons();
    void DeactivateButtons();
    void CloseShop();
    void ShowOffer();
    void OfferedItemUnlocked();
    void SetActiveCoupleIndex(int index);
    void SetActiveMoneyIndex(int index);

    // The wallet charge of a random unlock (0 for the refresh of the label).
    void SetMoneyAmount(int amount);
    void CheckUnlockedItemCount();
    void CheckMoney();
    void UnlockCouple(int index);
    void UnlockMoney(int index);
    bool GetRandomCouple();
    bool GetRandomMoney();

private:
    struct Catalogue {
        std::vector<ShopItem*>* items;
        std::vector<Ref<ShopItemBehaviour>>* buttons;
        Ambergrid::Variables::IntVariable* activeIndex;
        Ref<GameObject> grid;
        Ref<engine::Image> displayImage;
    };
    Catalogue CatalogueOf(TabType tab);
    void OpenTab(TabType tab);
    void SetItems(const Catalogue& catalogue);
    void SetActiveIndex(TabType tab, int index);
    void SwitchDisplayImage();
    void Unlock(TabType tab, int index);
    // A random locked item of the catalogue (its catalogue index), or -1.
    int PickRandomLocked(const Catalogue& catalogue);
    bool TryOffer(TabType tab);
    int Balance();
    int WonLevel() const;
    static int ActiveIndexOf(const Catalogue& catalogue);

    std::vector<int> lockedScratch_;
};
