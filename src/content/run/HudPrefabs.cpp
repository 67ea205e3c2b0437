/*
 * Builds the run's overlay in code and registers it with the icons that fly across it. The builder
 * puts CanvasHandler and CollectibleUIHandler on the canvas root, then passes them to helpers that
 * create the panels and store references in them. It looks up the icon prefabs and the hand's
 * controller by name, so those are registered ahead of the HUD. Both handlers refer to parts of
 * the same canvas, and the wallet also holds the HUD handler.
 */
#include "content/run/HudPrefabs.h"

#include <string>

#include "content/ContentUi.h"
#include "content/run/RunPrefabNames.h"
#include "platform/animator/Animator.h"
#include "platform/animator/AnimatorController.h"
#include "run/hud/CanvasHandler.h"
#include "run/wallet/CollectibleUIHandler.h"

namespace content::run {
namespace {

using engine::AnimatorController;

// Anchors run from 0 to 1, left to right and bottom to top. From a top anchor, a negative y offset
// therefore moves an element down into the screen.
constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr Vector2 kTopRight{1.0f, 1.0f};
constexpr Color kMoneyGreen{0.45f, 0.78f, 0.42f, 1.0f};
constexpr Color kKeyGold{0.98f, 0.80f, 0.22f, 1.0f};

// The three states differ in name alone and no transitions join them, so a change of state has to
// be made by playing one by name.
void RegisterTutorialHandController() {
    if (AnimatorController::Find(kTutorialHandController) != nullptr) return;
    AnimatorController c(kTutorialHandController);
    // Every state takes its playback rate from this parameter. Its default of 1 gives normal speed
    // until something sets it; 0 would hold the hand still.
    c.AddFloat("speed", 1.0f);
    const int base = c.AddLayer("Base");
    for (const char* name : {"Idle", "SwipeLeft", "SwipeRight"}) {
        engine::AnimatorState state;
        state.name = name;
        state.length = 1.2f;
        state.loop = true;
        state.speedParameter = "speed";
        c.AddState(base, std::move(state));
    }
    AnimatorController::Register(std::move(c));
}

// A rect that shows or hides as a whole.
engine::RectTransform* Group(std::string_view name, Transform& parent, bool active) {
    engine::RectTransform* rect = ui::Stretch(name, parent);
    rect->gameObject().SetActive(active);
    return rect;
}

// Both groups start hidden. The HUD receives their top objects, so switching one object shows or
// hides a caption and whatever goes with it.
void BuildTutorials(CanvasHandler& hud, Transform& root) {
    engine::RectTransform* tutorial = Group("Tutorial", root, false);
    ui::Label("Text", *tutorial, ui::kBottom, {0.0f, 520.0f}, {900.0f, 120.0f}, "Tap To Start", 72);
    hud.tutorial = &tutorial->gameObject();

    // Child 0 is the caption, child 1 the animated hand.
    engine::RectTransform* mechanic = Group("MechanicTutorial", root, false);
    ui::Label("Text", *mechanic, ui::kBottom, {0.0f, 620.0f}, {900.0f, 120.0f}, "Swipe & Hold", 72);
    engine::Image* hand = ui::Panel("Hand", *mechanic, ui::kBottom, {0.0f, 400.0f}, {160.0f, 160.0f},
                                    Color::white(), "circle");
    auto* animator = hand->gameObject().AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(AnimatorController::Find(kTutorialHandController));
    hud.mechanicTutorial = &mechanic->gameObject();
}

void BuildKeyBar(CanvasHandler& hud, CollectibleUIHandler& wallet, Transform& root) {
    engine::Image* bar = ui::Panel("KeyBar", root, kTopRight, {CanvasHandler::kKeyBarOutX, -260.0f},
                                   {300.0f, 110.0f}, {0.1f, 0.1f, 0.2f, 0.7f});
    auto* barRect = bar->gameObject().GetComponent<engine::RectTransform>();
    hud.keyBar = barRect;
    // Slots sit at x = -90, 0 and 90, centred in a bar 300 wide. The start and the spacing are
    // fixed, so a fourth slot would land at 180, past the bar's edge at 150.
    for (int i = 0; i < CanvasHandler::kKeysPerSet; ++i) {
        engine::Image* slot = ui::Panel("KeySlot" + std::to_string(i + 1), *barRect, ui::kCenter,
                                        {-90.0f + 90.0f * static_cast<float>(i), 0.0f}, {70.0f, 70.0f}, kKeyGold, "circle");
        // Only the image is switched off. The object stays active and its rect keeps its place, so
        // an empty slot can still serve as a target for a flying key.
        slot->SetEnabled(false);
        // Filled from left to right, so an index in this list is also the slot's place in the bar.
        hud.keyTargets.emplace_back(slot->gameObject().GetComponent<engine::RectTransform>());
    }
    wallet.keyParent = barRect;
    // Looked up when the HUD is built, so the icon must already be registered by then.
    wallet.keyImage = Prefab::Find(kKeyIcon);
}

void BuildMoneyCounter(CollectibleUIHandler& wallet, Transform& root) {
    engine::RectTransform* counter = ui::Rect("Money", root, kTopLeft, {220.0f, -110.0f}, {320.0f, 100.0f});
    wallet.moneyTr = counter;
    wallet.moneyText = ui::Label("MoneyText", *counter, ui::kCenter, {40.0f, 0.0f}, {220.0f, 90.0f}, "0", 56);
    // The icon sits on the canvas itself, where the flying banknotes are created.
    engine::Image* icon = ui::Panel("MoneyTarget", root, kTopLeft, {110.0f, -110.0f}, {90.0f, 60.0f}, kMoneyGreen);
    wallet.moneyTarget = icon->gameObject().GetComponent<engine::RectTransform>();
    // Banknotes need the same parent as the target icon, not the counter's rect: anchored
    // positions are comparable only under one parent with one anchor.
    wallet.moneyParent = &root;
    wallet.moneyIconTemplate = Prefab::Find(kMoneyIcon);
}

GameObject* BuildHud() {
    engine::Canvas* canvas = ui::OverlayCanvas(kRunHud, 10);
    Transform& root = canvas->transform();
    auto* hud = canvas->gameObject().AddComponent<CanvasHandler>();
    auto* wallet = canvas->gameObject().AddComponent<CollectibleUIHandler>();
    // Links the two handlers while both are at hand, so the wallet can reach the key bar's owner
    // without a search.
    wallet->canvasHandler = hud;

    engine::RectTransform* levelUI = Group("LevelUI", root, true);
    hud->levelUI = &levelUI->gameObject();
    hud->levelText = ui::Label("LevelText", *levelUI, ui::kTop, {0.0f, -120.0f}, {600.0f, 100.0f}, "Level 1", 64);
    // The win and lose panels are built up front and kept hidden, so ending a level needs no new
    // objects.
    engine::RectTransform* win = Group("WinUI", root, false);
    ui::Label("Text", *win, ui::kCenter, {0.0f, 200.0f}, {900.0f, 140.0f}, "Level Completed", 80);
    hud->winUI = &win->gameObject();
    engine::RectTransform* lose = Group("LoseUI", root, false);
    ui::Label("Text", *lose, ui::kCenter, {0.0f, 200.0f}, {900.0f, 140.0f}, "Level Failed", 80);
    hud->loseUI = &lose->gameObject();

    BuildTutorials(*hud, root);
    BuildMoneyCounter(*wallet, root);
    BuildKeyBar(*hud, *wallet, root);
    return &canvas->gameObject();
}

GameObject* BuildIcon(const char* name, Vector2 anchor, Vector2 size, Color color, const char* pattern) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(5);
    auto* rect = go->AddComponent<engine::RectTransform>();
    // With both anchors at one point, the size delta is the icon's actual size. Anchors set apart
    // would stretch it with its parent and add the delta to that.
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetSizeDelta(size);
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(ui::PatternSprite(pattern, Color::white(), pattern));
    // The sprite is made white and coloured here, so the colour belongs to the image and not to
    // the sprite.
    image->SetColor(color);
    // Keeps an icon in flight from catching taps meant for what lies beneath it.
    image->SetRaycastTarget(false);
    return go;
}

}  // namespace

void RegisterHudPrefabs() {
    RegisterTutorialHandController();
    // The HUD is registered last, so finding it means both icons are registered too. Keep it last
    // if more prefabs are added.
    if (Prefab::Find(kRunHud) != nullptr) return;
    // Each icon shares the anchor of the place it flies to.
    Prefab::Register(kMoneyIcon, [] { return BuildIcon(kMoneyIcon, kTopLeft, {90.0f, 60.0f}, kMoneyGreen, "rounded"); });
    Prefab::Register(kKeyIcon, [] { return BuildIcon(kKeyIcon, ui::kCenter, {70.0f, 70.0f}, kKeyGold, "circle"); });
    Prefab::Register(kRunHud, BuildHud);
}

}  // namespace content::run
