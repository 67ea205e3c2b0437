/*
 * Builds the three bonus interfaces in code: the chest panel, the lottery wheel and the level skip
 * button. Each builder makes a root with its own overlay canvas, adds the widgets, and hands them
 * to the script components that run them. Button and video listeners hold Ref handles and test
 * them before use, because a video may finish after its screen is gone. Registration stores the
 * builders by name, and the panels come into being when a prefab is built.
 */
#include "content/meta/BonusPrefabs.h"

#include <string>

#include "common/variables/IntVariable.h"
#include "common/variables/Variable.h"
#include "content/ContentUi.h"
#include "meta/bonus/ChestButton.h"
#include "meta/bonus/ChestHandler.h"
#include "meta/bonus/LotteryScript.h"
#include "meta/bonus/SkipLevelRw.h"
#include "platform/core/Prefab.h"
#include "platform/data/Resources.h"
#include "run/level/LevelManager.h"
#include "services/LevelCounter.h"
#include "services/RewardedButton.h"
#include "shop/ShopItem.h"

namespace {

namespace ui = content::ui;
using Ambergrid::Variables::IntVariable;
using engine::Resources;

const Color kDim{0.05f, 0.06f, 0.12f, 0.80f};
const Color kGold{1.0f, 0.80f, 0.20f};
const Color kVideo{0.95f, 0.55f, 0.20f};
const Color kChest{0.55f, 0.33f, 0.16f};
const Color kWheel{0.16f, 0.18f, 0.30f};
const Color kPanel{0.13f, 0.15f, 0.24f, 0.95f};

// A rewarded button with its video icon; the caller adds the success targets.
RewardedButton* VideoButton(std::string_view name, Transform& parent, Vector2 anchor,
                            Vector2 position, Vector2 size, std::string_view caption,
                            std::string_view placement) {
    // The button, its icon and the rewarded component end up on or under one object, so showing or
    // hiding that object governs the whole offer.
    engine::Button* button =
        ui::LabelButton(name, parent, anchor, position, size, caption, kVideo, 52);
    engine::Image* icon = ui::Panel("VideoIcon", button->transform(), {0.0f, 0.5f}, {70.0f, 0.0f},
                                    {90.0f, 70.0f}, {0.9f, 0.2f, 0.3f});
    // Lets a press on the icon reach the button beneath it.
    icon->SetRaycastTarget(false);
    auto* rewarded = button->gameObject().AddComponent<RewardedButton>();
    rewarded->button = button;
    rewarded->imgVideo = icon;
    rewarded->id = placement;
    rewarded->lvlOffset = -1;
    return rewarded;
}

// The script sits on the slot, the parent of both chest and prize, and is given each of them to
// work on. The clickable button is the chest image itself.
void BuildChest(Transform& parent, float x) {
    engine::RectTransform* slot =
        ui::Rect("Chest", parent, ui::kCenter, {x, 0.0f}, {300.0f, 300.0f});
    // Made before the chest, so it lies behind it, and scaled to zero, so nothing of it shows
    // until it is scaled up.
    engine::Image* prize =
        ui::Panel("Prize", *slot, ui::kCenter, {0.0f, 0.0f}, {220.0f, 220.0f}, Color::white());
    prize->SetRaycastTarget(false);
    prize->transform().SetLocalScale(Vec3::zero);
    engine::Button* chest = ui::LabelButton("ChestImage", *slot, ui::kCenter, {0.0f, 0.0f},
                                            {260.0f, 220.0f}, "?", kChest, 96);
    auto* button = slot->gameObject().AddComponent<ChestButton>();
    button->chestImageTr = &chest->rectTransform();
    button->prizeImageTr = &prize->rectTransform();
    button->prizeImage = prize;
    Ref<ChestButton> buttonRef(button);
    // A press after the slot has been destroyed finds an empty Ref and does nothing.
    chest->onClick.AddListener([buttonRef] {
        if (buttonRef != nullptr) buttonRef->OpenChest();
    });
}

// The handler and all visible parts live on the inner panel, while root and canvas only carry it.
// Opening and closing is thus a matter of switching that one panel on or off.
GameObject* BuildChestPanel() {
    GameObject* root = GameObject::Create(std::string(kChestPanelPrefab));
    engine::Canvas* canvas =
        ui::OverlayCanvas("ChestCanvas", kChestPanelSortingOrder, &root->transform());
    engine::RectTransform* panel = ui::Stretch("ChestPanel", canvas->transform());
    panel->gameObject().AddComponent<engine::Image>()->SetColor(kDim);
    auto* handler = panel->gameObject().AddComponent<ChestHandler>();
    handler->chestKeyCount = Resources::Load<IntVariable>("Variables/ChestKeyCount");
    handler->money = ui::PatternSprite("ChestPrizeMoney", Color::white(), "banknote");
    handler->shopItem = Resources::Load<ShopItem>("Shop/Couple/Couple2");

    ui::Label("Title", *panel, ui::kTop, {0.0f, -380.0f}, {1000.0f, 140.0f}, "OPEN A CHEST!", 96,
              kGold);
    engine::RectTransform* keyBar =
        ui::Rect("Keys", *panel, ui::kTop, {0.0f, -560.0f}, {480.0f, 140.0f});
    // Slots are added from left to right, so the list order is the order on screen. With three
    // slots the centres lie at -150, 0 and 150.
    for (int i = 0; i < ChestHandler::kKeySlots; ++i) {
        engine::Image* key =
            ui::Panel("Key", *keyBar, ui::kCenter, {-150.0f + 150.0f * static_cast<float>(i), 0.0f},
                      {110.0f, 110.0f}, kGold, "circle");
        handler->keys.push_back(&key->gameObject());
    }
    engine::RectTransform* chests =
        ui::Rect("Chests", *panel, ui::kCenter, {0.0f, 0.0f}, {1000.0f, 320.0f});
    // Slots 300 wide at a distance of 330 leave gaps of 30 and span -480 to 480, inside the 1000
    // of their parent.
    for (float x : {-330.0f, 0.0f, 330.0f}) BuildChest(*chests, x);

    RewardedButton* refill = VideoButton("RefillKeys", *panel, ui::kBottom, {0.0f, 420.0f},
                                         {620.0f, 150.0f}, "   GET 3 KEYS", "chest_keys");
    Ref<ChestHandler> handlerRef(handler);
    // Runs on the video's success, not on the press. The keys are claimed first, then the offer is
    // withdrawn so that it is not made again at once.
    refill->onSuccess.AddListener([handlerRef] {
        if (handlerRef == nullptr) return;
        handlerRef->ClaimKeys();
        handlerRef->SetRewardButton(false);
    });
    handler->rewardButton = &refill->gameObject();
    // Opened without a key: the refill is the one thing to do.
    refill->gameObject().SetActive(handler->KeyCount() <= 0);

    engine::Button* close = ui::LabelButton("CloseButton", *panel, {1.0f, 1.0f}, {-120.0f, -120.0f},
                                            {140.0f, 140.0f}, "X", kPanel, 72);
    Ref<GameObject> panelRef(&panel->gameObject());
    // Hides the panel without destroying it, so it can be opened again with its wiring intact.
    close->onClick.AddListener([panelRef] {
        if (panelRef != nullptr) panelRef->SetActive(false);
    });
    // Switched off last, once everything is wired; the root stays active, so a scene has only the
    // panel to activate.
    panel->gameObject().SetActive(false);
    return root;
}

// Nests a long strip of numbers in a window one cell high, all on a panel that starts at kHiddenX.
// The script receives the panel and the strip, the two parts with a changing position.
GameObject* BuildLotteryWheel() {
    GameObject* root = GameObject::Create(std::string(kLotteryWheelPrefab));
    engine::Canvas* canvas =
        ui::OverlayCanvas("LotteryCanvas", kLotterySortingOrder, &root->transform());
    engine::RectTransform* panel = ui::Rect("LotteryPanel", canvas->transform(), {0.8f, 0.5f},
                                            {LotteryScript::kHiddenX, 200.0f}, {280.0f, 520.0f});
    ui::Panel("Frame", *panel, ui::kCenter, {0.0f, 0.0f}, {280.0f, 520.0f}, kGold);
    auto* lottery = panel->gameObject().AddComponent<LotteryScript>();
    lottery->lotteryTransform = panel;

    // The strip: cell k is centred in the window when the strip's y is
    // -380 + 375 k. The numbers drawn are the ones the wheel reports.
    engine::RectTransform* window =
        ui::Rect("Window", *panel, ui::kCenter, {0.0f, 0.0f}, {240.0f, LotteryScript::kCellHeight});
    ui::Panel("WindowBackground", *window, ui::kCenter, {0.0f, 0.0f},
              {240.0f, LotteryScript::kCellHeight}, Color::white());
    engine::RectTransform* strip =
        ui::Rect("Numbers", *window, ui::kCenter, {0.0f, LotteryScript::kStripStartY},
                 {240.0f, LotteryScript::kCellHeight});
    // Makes kCells + 2 cells, the same count the covers below are sized for. Each lies one cell
    // height under the one before: cell 2 is at 380 - 750 = -370, so the strip at y -380 + 750 =
    // 370 brings it to 0, the window's centre.
    for (int cell = 0; cell <= LotteryScript::kCells + 1; ++cell) {
        const float y =
            -LotteryScript::kStripStartY - LotteryScript::kCellHeight * static_cast<float>(cell);
        ui::Label("Cell", *strip, ui::kCenter, {0.0f, y}, {240.0f, LotteryScript::kCellHeight},
                  std::to_string(LotteryScript::CellNumber(cell)), 200, kWheel);
    }
    lottery->numbersTransform = strip;
    // Drawn over the strip: only the window's cell shows.
    const float cover =
        2.0f * LotteryScript::kCellHeight * static_cast<float>(LotteryScript::kCells + 2);
    // Each cover's inner edge falls at (height + cover) / 2 - cover / 2, half a cell from the
    // centre, which is exactly the window's edge: 187.5 for a cell of 375. Being twice as long as
    // the strip, a cover still hides the cells when the strip has moved by its full length. At 300
    // it is also wider than the 240 of the cells.
    for (float sign : {1.0f, -1.0f}) {
        engine::Image* c = ui::Panel("Cover", *window, ui::kCenter,
                                     {0.0f, sign * (LotteryScript::kCellHeight + cover) * 0.5f},
                                     {300.0f, cover}, kWheel, "rounded");
        c->SetRaycastTarget(false);
    }
    // Must be made after the window: it stands where the upper cover lies and would otherwise be
    // hidden behind it.
    ui::Label("Caption", *panel, ui::kTop, {0.0f, -40.0f}, {260.0f, 60.0f}, "LUCKY?", 44, kGold);
    return root;
}

// Puts the button near the top right corner and attaches the skip script to the same object, so
// both live and die together.
GameObject* BuildSkipLevel() {
    GameObject* root = GameObject::Create(std::string(kSkipLevelPrefab));
    engine::Canvas* canvas =
        ui::OverlayCanvas("SkipLevelCanvas", kSkipLevelSortingOrder, &root->transform());
    RewardedButton* rewarded =
        VideoButton("SkipLevel", canvas->transform(), {1.0f, 1.0f}, {-190.0f, -400.0f},
                    {320.0f, 120.0f}, "   SKIP", "skip_level");
    auto* skip = rewarded->gameObject().AddComponent<SkipLevelRw>();
    Ref<SkipLevelRw> skipRef(skip);
    rewarded->onSuccess.AddListener([skipRef] {
        if (skipRef == nullptr) return;
        // The script's own step comes first; the counter and the scene are then moved on here.
        skipRef->SkipLevel();
        // The skip itself: the next level, as a win would leave the counter, then its scene.
        LevelManager* level = skipRef->levelManager.Get();
        // Falls back to searching the scene when the script was given no manager. With none found,
        // the counter stays untouched.
        if (level == nullptr) level = engine::FindObjectOfType<LevelManager>();
        if (level == nullptr) return;
        // The manager's own variable is preferred, the shared level counter is the fallback. If
        // both are null the counting is skipped, but the scene is still reloaded.
        if (IntVariable* counter =
                level->level != nullptr ? level->level : LevelCounter::Variable()) {
            counter->Add(1);
            Ambergrid::Variables::Variable::SavePrefs();
        }
        // Comes last so that the raised counter is already saved when the scene starts over.
        level->ReloadScene();
    });
    return root;
}

}  // namespace

void RegisterBonusPrefabs() {
    // One name stands for all three, since they are registered together. A prefab added to this
    // function is covered by the same test.
    if (engine::Prefab::Find(kChestPanelPrefab) != nullptr) return;
    engine::Prefab::Register(std::string(kChestPanelPrefab), BuildChestPanel);
    engine::Prefab::Register(std::string(kLotteryWheelPrefab), BuildLotteryWheel);
    engine::Prefab::Register(std::string(kSkipLevelPrefab), BuildSkipLevel);
}
