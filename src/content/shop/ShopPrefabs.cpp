/*
 * Builds the shop's object tree in code and registers that builder under the shop prefab's name.
 * The root and its ShopManager come first, because the tabs, grid cells, offer panel and buttons
 * capture a reference to the manager in their listeners. Each click or video success runs back
 * through that reference into the manager, or does nothing once it is null. In the other
 * direction, the builder stores the widgets it makes in the manager's fields. The catalogues must
 * be loaded before the grids, since their sizes set the number of cells.
 */
#include "content/shop/ShopPrefabs.h"

#include <string>

#include "common/variables/IntVariable.h"
#include "content/ContentUi.h"
#include "content/shop/ShopCatalogue.h"
#include "platform/core/Prefab.h"
#include "platform/data/Resources.h"
#include "services/RewardedButton.h"
#include "services/VideoIconShake.h"
#include "shop/OfferPanel.h"
#include "shop/ShopItemBehaviour.h"
#include "shop/ShopManager.h"
#include "shop/ShopTabButton.h"

namespace {

namespace ui = content::ui;
using Ambergrid::Variables::IntVariable;
using engine::Resources;

const Color kBackdrop{0.09f, 0.10f, 0.18f, 0.97f};
const Color kPanel{0.16f, 0.18f, 0.28f, 1.0f};
const Color kTabOpen{0.98f, 0.75f, 0.30f};
const Color kGreen{0.30f, 0.78f, 0.42f};
const Color kVideoRed{0.9f, 0.2f, 0.3f};
const Color kMark{1.0f, 0.85f, 0.25f};
// The offer panel's full-screen tint: at alpha 0.85 the shop behind it stays faintly visible.
const Color kDim{0.02f, 0.03f, 0.08f, 0.85f};

// Cell centres lie kCell + kGap = 250 units apart, so four columns span 3 * 250 + 220 = 970 units
// and two rows 470, inside the 1000 by 500 grid holders. A larger cell or a further column would
// overrun them.
constexpr float kCell = 220.0f;
constexpr float kGap = 30.0f;

// A tab: the pressable look opens the catalogue, the open look is a plain panel.
ShopTabButton* BuildTab(Transform& parent, std::string_view name, float x, std::string_view caption,
                        const Ref<ShopManager>& shop, TabType tab) {
    // The holder carries the component, and both looks are its children at the same place and
    // size, so switching between them does not move the tab.
    engine::RectTransform* holder = ui::Rect(name, parent, ui::kTop, {x, -330.0f}, {440.0f, 120.0f});
    auto* tabButton = holder->gameObject().AddComponent<ShopTabButton>();
    engine::Button* press = ui::LabelButton("Active", *holder, ui::kCenter, {0.0f, 0.0f}, {440.0f, 120.0f}, caption, kPanel);
    // Captures by value: the listener runs long after this function's parameters are gone, and the
    // reference is tested at each click.
    press->onClick.AddListener([shop, tab] {
        if (shop == nullptr) return;
        if (tab == TabType::Couple) shop->OnCoupleTabSelected();
        else shop->OnMoneyTabSelected();
    });
    // Mind the names: the child called "Deactive" is the look of the tab that is open, and
    // "Active" is the one that can be pressed. A tab starts out pressable, with its open look
    // hidden.
    engine::Image* open = ui::Panel("Deactive", *holder, ui::kCenter, {0.0f, 0.0f}, {440.0f, 120.0f}, kTabOpen);
    ui::Label("Label", open->transform(), ui::kCenter, {0.0f, 0.0f}, {440.0f, 120.0f}, caption, 56, kPanel);
    open->gameObject().SetActive(false);
    tabButton->activeButton = &press->gameObject();
    tabButton->deactiveButton = &open->gameObject();
    return tabButton;
}

// One grid cell: the selection frame behind the picture button, the lock over
// it and the tick in its corner.
ShopItemBehaviour* BuildItemButton(Transform& grid, int index, Vector2 position, Vector2 pictureSize,
                                   const Ref<ShopManager>& shop, TabType tab) {
    // Creation order is drawing order here: frame, picture, lock, tick. Moving the frame after the
    // picture would cover the picture with it.
    engine::RectTransform* cell = ui::Rect("Item" + std::to_string(index), grid, ui::kCenter, position, {kCell, kCell});
    auto* item = cell->gameObject().AddComponent<ShopItemBehaviour>();
    // The frame fills the whole cell and shows only where the picture is smaller. A 190 by 190
    // couple leaves a border of 15 units, a 200 by 100 banknote 10 at the sides and 60 above and
    // below.
    engine::Image* frame = ui::Panel("Selected", *cell, ui::kCenter, {0.0f, 0.0f}, {kCell, kCell}, kMark);
    frame->SetRaycastTarget(false);
    engine::Image* picture = ui::Panel("Picture", *cell, ui::kCenter, {0.0f, 0.0f}, pictureSize, Color::white());
    auto* button = picture->gameObject().AddComponent<engine::Button>();
    button->SetImage(picture);
    // The cell's index is also the item's index in its catalogue, and it is what the manager
    // receives on a click.
    button->onClick.AddListener([shop, tab, index] {
        if (shop == nullptr) return;
        if (tab == TabType::Couple) shop->OnCoupleSelected(index);
        else shop->OnMoneySelected(index);
    });
    engine::Image* lock = ui::Panel("Lock", *cell, ui::kCenter, {0.0f, 0.0f}, {80.0f, 80.0f}, kPanel, "circle");
    // The lock lies over the middle of the picture button, so it must let clicks through or a
    // locked item could not be pressed there.
    lock->SetRaycastTarget(false);
    engine::Image* tick = ui::Panel("Active", *cell, {1.0f, 1.0f}, {-30.0f, -30.0f}, {56.0f, 56.0f}, kGreen, "circle");
    tick->SetRaycastTarget(false);
    // A new cell shows its lock but neither selection nor tick; the manager gets these objects
    // through the item's fields.
    frame->gameObject().SetActive(false);
    tick->gameObject().SetActive(false);
    item->selectedImage = &frame->gameObject();
    item->activeImage = &tick->gameObject();
    item->itemButton = button;
    // This field holds the picture in money cells too, despite its name.
    item->coupleImage = picture;
    item->lockImage = lock;
    return item;
}

// A grid of `count` cells, `columns` wide, centred; the last row centred too.
void BuildGrid(GameObject& grid, int count, int columns, Vector2 pictureSize, const Ref<ShopManager>& shop,
               TabType tab, std::vector<Ref<ShopItemBehaviour>>& out) {
    // Division rounded up: 7 items in 4 columns give (7 + 3) / 4 = 2 rows, and 6 in 3 columns give
    // 8 / 3 = 2.
    const int rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        // The last row holds what is left, 7 - 1 * 4 = 3 in that example, and is centred on its
        // own count.
        const int inRow = row == rows - 1 ? count - row * columns : columns;
        // Offsets run from the row's middle: four cells sit at -375, -125, 125 and 375, three at
        // -250, 0 and 250. With two rows, y is 125 for the upper and -125 for the lower.
        const float x = (static_cast<float>(i % columns) - static_cast<float>(inRow - 1) * 0.5f) * (kCell + kGap);
        const float y = (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * (kCell + kGap);
        out.emplace_back(BuildItemButton(grid.transform(), i, {x, y}, pictureSize, shop, tab));
    }
}

// A button with a video icon on its left, whose success runs `success`.
RewardedButton* BuildVideoButton(Transform& parent, std::string_view name, Vector2 anchor, Vector2 position,
                                 Vector2 size, std::string_view caption, Color color, VideoIconShake** shaker) {
    engine::Button* button = ui::LabelButton(name, parent, anchor, position, size, caption, color, 48);
    engine::Image* video = ui::Panel("VideoIcon", button->transform(), {0.0f, 0.5f}, {70.0f, 0.0f}, {90.0f, 70.0f}, kVideoRed);
    video->SetRaycastTarget(false);
    // A caller that wants no shaking icon passes null, and the component is then not added.
    if (shaker != nullptr) *shaker = video->gameObject().AddComponent<VideoIconShake>();
    // Callers attach their reward to onSuccess of this component and not to the button's own
    // click, so that a press alone grants nothing.
    auto* rewarded = button->gameObject().AddComponent<RewardedButton>();
    rewarded->button = button;
    rewarded->imgVideo = video;
    return rewarded;
}

// Builds the special offer over the whole canvas and leaves it hidden. Clicks need the manager's
// offerPanel and shopCanvas, which are read at click time, so the panel can be built before
// BuildShop has stored it.
OfferPanel* BuildOfferPanel(Transform& canvas, const Ref<ShopManager>& shop) {
    engine::RectTransform* root = ui::Stretch("OfferPanel", canvas);
    root->gameObject().AddComponent<engine::Image>()->SetColor(kDim);
    auto* panel = root->gameObject().AddComponent<OfferPanel>();
    panel->typeTitleText = ui::Label("Title", *root, ui::kCenter, {0.0f, 620.0f}, {1000.0f, 150.0f}, "", 96, kMark);
    engine::Image* shine = ui::Panel("Shine", *root, ui::kCenter, {0.0f, 140.0f}, {760.0f, 760.0f}, {1.0f, 0.95f, 0.6f, 0.5f}, "softdot");
    shine->SetRaycastTarget(false);
    panel->shineRect = &static_cast<engine::RectTransform&>(shine->transform());
    // Both pictures share one centre but differ in shape, square for a couple and wide for a
    // banknote, so each has its own field.
    panel->coupleImage = ui::Panel("CoupleImage", *root, ui::kCenter, {0.0f, 140.0f}, {520.0f, 520.0f}, Color::white());
    panel->moneyImage = ui::Panel("MoneyImage", *root, ui::kCenter, {0.0f, 140.0f}, {560.0f, 280.0f}, Color::white());
    panel->coupleImage->SetRaycastTarget(false);
    panel->moneyImage->SetRaycastTarget(false);

    VideoIconShake* shaker = nullptr;
    RewardedButton* get = BuildVideoButton(*root, "GetItButton", ui::kCenter, {0.0f, -420.0f}, {620.0f, 170.0f}, "", kGreen, &shaker);
    panel->shaker = shaker;
    panel->getItButton = &get->gameObject();
    // The caption is created empty; the panel keeps the text component so that it can be filled in
    // later.
    panel->getButtonText = get->GetComponentInChildren<engine::Text>();
    get->onSuccess.AddListener([shop] {
        if (shop != nullptr) shop->OfferedItemUnlocked();
    });
    // Declining closes the offer and the shop around it.
    engine::Button* lose = ui::LabelButton("LoseItButton", *root, ui::kCenter, {0.0f, -620.0f}, {420.0f, 110.0f}, "", kPanel, 48);
    panel->loseItButton = &lose->gameObject();
    panel->loseButtonText = lose->GetComponentInChildren<engine::Text>();
    lose->onClick.AddListener([shop] {
        if (shop == nullptr) return;
        // The offer has its own active flag. Hiding just the canvas would leave that flag on, and
        // the offer would still be up when the canvas is shown again.
        if (shop->offerPanel != nullptr) shop->offerPanel->gameObject().SetActive(false);
        if (shop->shopCanvas != nullptr) shop->shopCanvas->SetActive(false);
    });
    root->gameObject().SetActive(false);
    return panel;
}

GameObject* BuildShop() {
    GameObject* root = GameObject::Create(std::string(kShopPrefab));
    auto* shop = root->AddComponent<ShopManager>();
    // One reference serves all the listeners below.
    Ref<ShopManager> shopRef(shop);
    engine::Canvas* canvas = ui::OverlayCanvas("ShopCanvas", kShopSortingOrder, &root->transform());
    Transform& c = canvas->transform();
    shop->shopCanvas = &canvas->gameObject();
    ui::Stretch("Backdrop", c)->gameObject().AddComponent<engine::Image>()->SetColor(kBackdrop);

    shop->shopTitle = ui::Label("Title", c, ui::kTop, {0.0f, -170.0f}, {800.0f, 140.0f}, "COUPLES", 96, kMark);
    engine::Image* balance = ui::Panel("Balance", c, {0.0f, 1.0f}, {220.0f, -80.0f}, {360.0f, 100.0f}, kPanel);
    shop->moneyAmountText = ui::Label("Amount", balance->transform(), ui::kCenter, {20.0f, 0.0f}, {300.0f, 100.0f}, "0", 56);
    ui::Panel("BillIcon", balance->transform(), {0.0f, 0.5f}, {50.0f, 0.0f}, {70.0f, 40.0f}, Color::white(), "banknote:0")
        ->SetRaycastTarget(false);
    engine::Button* close = ui::LabelButton("CloseButton", c, {1.0f, 1.0f}, {-100.0f, -80.0f}, {120.0f, 120.0f}, "X", kPanel, 64);
    close->onClick.AddListener([shopRef] {
        if (shopRef != nullptr) shopRef->CloseShop();
    });

    // Tabs 440 wide at -235 and 235 leave a gap of 30 between them.
    shop->coupleTab = BuildTab(c, "CoupleTab", -235.0f, "COUPLES", shopRef, TabType::Couple);
    shop->moneyTab = BuildTab(c, "MoneyTab", 235.0f, "MONEYS", shopRef, TabType::Money);

    shop->coupleDisplayImage = ui::Panel("CoupleDisplay", c, ui::kCenter, {0.0f, 380.0f}, {480.0f, 480.0f}, Color::white());
    shop->moneyDisplayImage = ui::Panel("MoneyDisplay", c, ui::kCenter, {0.0f, 380.0f}, {560.0f, 280.0f}, Color::white());
    shop->coupleDisplayImage->SetRaycastTarget(false);
    shop->moneyDisplayImage->SetRaycastTarget(false);

    // The two grids occupy the same place, so one of them has to be hidden at a time.
    engine::RectTransform* coupleGrid = ui::Rect("CoupleGrid", c, ui::kCenter, {0.0f, -200.0f}, {1000.0f, 500.0f});
    engine::RectTransform* moneyGrid = ui::Rect("MoneyGrid", c, ui::kCenter, {0.0f, -200.0f}, {1000.0f, 500.0f});
    shop->coupleGrid = &coupleGrid->gameObject();
    shop->moneyGrid = &moneyGrid->gameObject();
    shop->coupleItems = LoadCoupleItems();
    shop->moneyItems = LoadMoneyItems();
    // Six couples fill two rows of three; seven banknotes make a row of four and a row of three.
    BuildGrid(coupleGrid->gameObject(), static_cast<int>(shop->coupleItems.size()), 3, {190.0f, 190.0f}, shopRef,
              TabType::Couple, shop->coupleButtons);
    BuildGrid(moneyGrid->gameObject(), static_cast<int>(shop->moneyItems.size()), 4, {200.0f, 100.0f}, shopRef,
              TabType::Money, shop->moneyButtons);
    // The shop starts on couples, in line with the "COUPLES" title.
    moneyGrid->gameObject().SetActive(false);

    RewardedButton* video = BuildVideoButton(c, "VideoUnlockButton", ui::kBottom, {-240.0f, 230.0f}, {440.0f, 160.0f},
                                             "   RANDOM", kVideoRed, nullptr);
    video->onSuccess.AddListener([shopRef] {
        if (shopRef != nullptr) shopRef->OnRewardedItemUnlock();
    });
    engine::Button* price = ui::LabelButton("PriceUnlockButton", c, ui::kBottom, {240.0f, 230.0f}, {440.0f, 160.0f}, "", kGreen, 56);
    shop->buttonPriceText = price->GetComponentInChildren<engine::Text>();
    price->onClick.AddListener([shopRef] {
        if (shopRef != nullptr) shopRef->OnItemUnlock();
    });
    // Both ways to unlock an item go to the manager as one list, video first.
    shop->purchaseButtons = {video->button, price};

    // Added after the other canvas children, so that it is drawn over them.
    shop->offerPanel = BuildOfferPanel(c, shopRef);
    shop->activeCoupleIndex = Resources::Load<IntVariable>("Variables/Shop/ActiveCoupleIndex");
    shop->activeMoneyIndex = Resources::Load<IntVariable>("Variables/Shop/ActiveMoneyIndex");
    shop->sessionFirstLevel = Resources::Load<IntVariable>("Variables/SessionFirstLevel");
    // Hides the canvas and not the root, so the manager's own object is not switched off with it.
    canvas->gameObject().SetActive(false);
    return root;
}

}  // namespace

void RegisterShopPrefabs() {
    // A name already registered ends the call here, which makes repeated calls harmless.
    if (engine::Prefab::Find(kShopPrefab) != nullptr) return;
    engine::Prefab::Register(std::string(kShopPrefab), BuildShop);
}
