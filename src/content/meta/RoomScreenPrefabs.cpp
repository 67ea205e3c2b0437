/*
 * Builds the room screen's object tree in code and registers the builder under kRoomScreenPrefab.
 * BuildRoomScreen puts a RoomManager on the root, hangs camera, canvas, pager and choice panel
 * below it, and writes a pointer to each part into the manager or the component that works with
 * it. BuildSlot makes one column of the choice panel. A tap runs from a button through its
 * listener to one of these components; the listeners hold Ref handles and test them for null
 * before calling.
 */
#include "content/meta/RoomScreenPrefabs.h"

#include <array>
#include <string>

#include <fmt/format.h>

#include "common/variables/BoolVariable.h"
#include "common/variables/IntVariable.h"
#include "content/ContentUi.h"
#include "content/GameLayers.h"
#include "content/meta/RoomCatalogue.h"
#include "content/meta/RoomPrefabs.h"
#include "meta/room_screen/ChoiceBehaviour.h"
#include "meta/room_screen/ChoiceManager.h"
#include "meta/room_screen/ItemSelector.h"
#include "meta/room_screen/RoomManager.h"
#include "meta/room_screen/RoomSelector.h"
#include "platform/core/Prefab.h"
#include "platform/data/Resources.h"
#include "platform/render/Camera.h"
#include "services/ItemButtonRw.h"
#include "services/RewardedButton.h"

namespace {

namespace ui = content::ui;
using engine::RectTransform;

const Color kPanel{0.13f, 0.15f, 0.24f, 0.92f};
const Color kSlot{0.95f, 0.95f, 0.98f};
const Color kGreen{0.30f, 0.78f, 0.42f};
const Color kBlue{0.25f, 0.55f, 0.95f};
const Color kGold{1.0f, 0.80f, 0.20f};

// Builds one column and returns its ChoiceBehaviour. The price button, ad button and owned label
// share one place at the slot's foot, and none of them is hidden here: the builder only records
// the kind in choiceType.
ChoiceBehaviour* BuildSlot(Transform& panel, int index, ChoiceType type, Ref<RoomManager> manager) {
    // Columns stand 340 apart around the panel's middle: index 0 gives -340, 1 gives 0 and 2 gives
    // 340. With frames 310 wide, 30 units stay free between neighbours, and 6 between the 334 wide
    // indicators.
    const float x = -340.0f + 340.0f * static_cast<float>(index);
    // The selection frame sits behind the slot, so it is drawn first.
    engine::Image* indicator = ui::Panel(fmt::format("Selected{}", index), panel, ui::kBottom, {x, 250.0f}, {334.0f, 404.0f}, kGold);
    // The indicator is 24 units wider and taller than the slot, so it shows as a border around it.
    // It starts hidden and takes no taps.
    indicator->SetRaycastTarget(false);
    indicator->gameObject().SetActive(false);
    engine::Image* frame = ui::Panel(fmt::format("Slot{}", index), panel, ui::kBottom, {x, 250.0f}, {310.0f, 380.0f}, kSlot);
    auto* slot = frame->gameObject().AddComponent<ChoiceBehaviour>();
    slot->choiceType = type;
    slot->index = index;
    slot->selectedIndicator = &indicator->gameObject();

    // The whole slot is the select button.
    auto* select = frame->gameObject().AddComponent<engine::Button>();
    select->targetGraphic = frame;
    Ref<ChoiceBehaviour> slotRef(slot);
    select->onClick.AddListener([slotRef] { if (slotRef != nullptr) slotRef->OnSelected(); });

    engine::Image* picture = ui::Panel("Picture", frame->transform(), ui::kCenter, {0.0f, 50.0f}, {220.0f, 220.0f}, Color::white());
    // Lets a tap on the picture reach the frame, which carries the select button.
    picture->SetRaycastTarget(false);
    slot->choiceImage = picture;

    engine::Button* price = ui::LabelButton("PriceButton", frame->transform(), ui::kBottom, {0.0f, 60.0f}, {260.0f, 90.0f}, "0", kGreen, 48);
    slot->priceButton = &price->gameObject();
    // LabelButton returns just the button, so its text is fetched from the children.
    slot->priceText = price->GetComponentInChildren<engine::Text>();
    // Paid first: the slot records the purchase only when the wallet covered it.
    price->onClick.AddListener([slotRef, manager] {
        // The order of the tests matters: PurchaseAction is reached only when both handles are
        // valid, so nothing is charged for a slot that is gone.
        if (slotRef != nullptr && manager != nullptr && manager->PurchaseAction()) slotRef->OnPurchased();
    });

    engine::Button* ad = ui::LabelButton("AdButton", frame->transform(), ui::kBottom, {0.0f, 60.0f}, {260.0f, 90.0f}, "Watch", kBlue, 48);
    auto* rewarded = ad->gameObject().AddComponent<RewardedButton>();
    ad->gameObject().AddComponent<ItemButtonRw>();
    rewarded->button = ad;
    rewarded->id = "item_rw";
    rewarded->lvlOffset = -1;
    // The unlock hangs on the rewarded button's success event. No onClick listener is added here,
    // so the tap by itself grants nothing.
    rewarded->onSuccess.AddListener([slotRef] { if (slotRef != nullptr) slotRef->RewardedButtonAction(); });
    slot->adButton = &ad->gameObject();

    engine::Text* owned = ui::Label("Owned", frame->transform(), ui::kBottom, {0.0f, 60.0f}, {260.0f, 90.0f}, "Owned", 48, kGreen);
    slot->ownedText = &owned->gameObject();
    return slot;
}

GameObject* BuildRoomScreen() {
    GameObject* root = GameObject::Create("RoomScreen");
    auto* manager = root->AddComponent<RoomManager>();
    manager->rooms = LoadRoomsInPlayOrder();
    manager->itemUnlocked = engine::Resources::Load<Ambergrid::Variables::BoolVariable>("Variables/LevelEnd/ItemUnlocked");
    manager->lastRoomIndex = engine::Resources::Load<Ambergrid::Variables::IntVariable>("Variables/RoomScreen/LastRoomIndex");

    GameObject* holder = GameObject::Create("RoomHolder", &root->transform());
    manager->roomHolder = &holder->transform();

    GameObject* cameraObject = GameObject::Create("RoomCamera", &root->transform());
    cameraObject->SetTag("MainCamera");
    // Seven units up and 10.5 back, pitched 26 degrees down, the centre of view meets the floor
    // about 14.4 units ahead, near z = 3.9. The origin, where the room holder sits, is then a
    // little below the middle of the picture.
    cameraObject->transform().SetPosition({0.0f, 7.0f, -10.5f});
    cameraObject->transform().SetEulerAngles({26.0f, 0.0f, 0.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetFieldOfView(55.0f);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor({0.98f, 0.93f, 0.86f});
    auto* selector = cameraObject->AddComponent<ItemSelector>();
    selector->cam = camera;
    // The mask holds one bit per layer, so the layer number has to be shifted: layer 3 would give
    // 8. Storing the plain number would select other layers.
    selector->itemLayer.value = 1u << content::layers::kItem;
    manager->itemSelector = selector;

    engine::Canvas* canvas = ui::OverlayCanvas("RoomCanvas", 0, &root->transform());
    Transform& c = canvas->transform();
    Ref<RoomManager> managerRef(manager);

    engine::Image* money = ui::Panel("Money", c, ui::kTop, {-300.0f, -110.0f}, {380.0f, 110.0f}, kPanel);
    manager->moneyAmountText = ui::Label("Amount", money->transform(), ui::kCenter, {20.0f, 0.0f}, {320.0f, 100.0f}, "0", 60, kGold);
    manager->roomTitleText = ui::Label("RoomTitle", c, ui::kTop, {0.0f, -280.0f}, {900.0f, 120.0f}, "", 76, {0.2f, 0.2f, 0.3f});

    engine::Button* next = ui::LabelButton("ContinueButton", c, ui::kTop, {300.0f, -110.0f}, {340.0f, 110.0f}, "Continue", kGreen);
    next->onClick.AddListener([managerRef] { if (managerRef != nullptr) managerRef->ContinueToHomeScreen(); });

    engine::Text* notice = ui::Label("NoRoomNotice", c, ui::kCenter, {0.0f, 200.0f}, {900.0f, 260.0f},
                                     "Win levels to unlock rooms", 64, {0.2f, 0.2f, 0.3f});
    notice->gameObject().SetActive(false);
    manager->noRoomNotice = &notice->gameObject();

    auto* paging = canvas->gameObject().AddComponent<RoomSelector>();
    // Each arrow is anchored to its own side of the canvas with mirrored offsets, so both keep
    // their 110 units from the edge at any width.
    engine::Button* left = ui::LabelButton("LeftButton", c, {0.0f, 0.5f}, {110.0f, 200.0f}, {150.0f, 150.0f}, "<", kPanel, 90);
    engine::Button* right = ui::LabelButton("RightButton", c, {1.0f, 0.5f}, {-110.0f, 200.0f}, {150.0f, 150.0f}, ">", kPanel, 90);
    Ref<RoomSelector> pagingRef(paging);
    left->onClick.AddListener([pagingRef] { if (pagingRef != nullptr) pagingRef->OnButtonPressed(-1); });
    right->onClick.AddListener([pagingRef] { if (pagingRef != nullptr) pagingRef->OnButtonPressed(1); });
    paging->leftButton = &left->gameObject();
    paging->rightButton = &right->gameObject();
    manager->roomSelector = paging;

    engine::Image* panel = ui::Panel("ChoicePanel", c, ui::kBottom, {0.0f, 0.0f}, {1060.0f, 560.0f}, kPanel);
    auto* panelRect = static_cast<RectTransform*>(&panel->transform());
    // With the pivot on the lower edge, position zero rests the panel on the bottom of the screen.
    // A centred pivot would push half of its 560 units below it.
    panelRect->SetPivot({0.5f, 0.0f});
    auto* choices = panel->gameObject().AddComponent<ChoiceManager>();
    choices->rectTransform = panelRect;
    // The same ItemSelector the manager holds, so the panel and the manager work from one
    // selection.
    choices->itemSelector = selector;
    choices->itemTitleText = ui::Label("ItemTitle", panel->transform(), ui::kTop, {0.0f, -50.0f}, {900.0f, 90.0f}, "", 60);
    // The position here is both the slot's index and its column: owned left, price in the middle,
    // ad right. A fourth type would also need a new loop bound and new spacing in BuildSlot.
    const std::array<ChoiceType, 3> types{ChoiceType::owned, ChoiceType::price, ChoiceType::ad};
    for (int i = 0; i < 3; ++i) choices->choices.emplace_back(BuildSlot(panel->transform(), i, types[static_cast<std::size_t>(i)], managerRef));
    manager->choiceManager = choices;

    // Made last so it draws over everything else on the canvas. It starts opaque black, and
    // ignores raycasts so that it doesn't block the buttons beneath.
    engine::RectTransform* cover = ui::Stretch("Transition", c);
    auto* fade = cover->gameObject().AddComponent<engine::Image>();
    fade->SetColor(Color::black());
    fade->SetRaycastTarget(false);
    manager->transitionImage = fade;
    return root;
}

}  // namespace

void RegisterRoomScreenPrefabs() {
    RegisterRoomPrefabs();
    // The room prefabs are requested before this test, so they are ensured even when the screen
    // itself is already registered.
    if (engine::Prefab::Find(kRoomScreenPrefab) != nullptr) return;
    engine::Prefab::Register(std::string(kRoomScreenPrefab), BuildRoomScreen);
}
