/*
 * Assembles the arcade idle mode from prefabs and code-built objects and connects it to the level
 * scene. BuildArcadeIdleRig registers the prefabs, creates the generator and manager, then the
 * walker, safe, props and canvas, and hands each part to the manager as it appears. Button
 * listeners are bound last, when the manager and all the buttons exist. The returned ArcadeIdleRig
 * holds plain pointers to the same objects, some of which stay null when the scene or a prefab
 * lacks the part.
 */
#include "content/arcade_idle/ArcadeIdleRig.h"

#include <string>

#include "arcade_idle/flow/ArcadeIdleManager.h"
#include "arcade_idle/houses/ArcadeIdleGenerator.h"
#include "arcade_idle/houses/ArcadeIdleHouseOffer.h"
#include "arcade_idle/houses/ArcadeIdlePriceSetter.h"
#include "arcade_idle/popups/ArcadeIdlePopUpManager.h"
#include "arcade_idle/popups/ArcadeIdleProgressBar.h"
#include "arcade_idle/props/ArcadeIdleSafe.h"
#include "arcade_idle/walker/ArcadeIdleCharacterBehaviour.h"
#include "arcade_idle/walker/ArcadeIdleCharacterController.h"
#include "common/variables/IntVariable.h"
#include "content/ContentUi.h"
#include "content/arcade_idle/HousePrefabs.h"
#include "meta/map/MapHandler.h"
#include "platform/core/Prefab.h"
#include "platform/animator/Animator.h"
#include "platform/data/Resources.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "run/level/LevelManager.h"
#include "run/movement/CameraBehaviour.h"
#include "run/wallet/CollectibleUIHandler.h"
#include "services/RewardedButton.h"
#include "services/VideoIconShake.h"

namespace {

namespace ui = content::ui;
using Ambergrid::Variables::IntVariable;

constexpr Color kDim{0.05f, 0.06f, 0.12f, 0.72f};
constexpr Color kPanel{0.16f, 0.18f, 0.26f, 0.96f};
constexpr Color kGreen{0.30f, 0.75f, 0.38f};
constexpr Color kVideo{0.90f, 0.22f, 0.30f};
constexpr Color kGold{1.0f, 0.82f, 0.25f};
constexpr Color kBlue{0.25f, 0.55f, 0.95f};
constexpr float kReloadButtonY = 170.0f;

engine::ParticleSystem* Confetti(Transform& parent) {
    GameObject* go = GameObject::Create("Confetti", &parent);
    auto* particles = go->AddComponent<engine::ParticleSystem>();
    particles->main.loop = false;
    particles->main.playOnAwake = false;
    particles->main.duration = 1.0f;
    particles->main.startLifetime = 2.0f;
    particles->main.startSpeed = 8.0f;
    particles->main.startSize = 0.16f;
    particles->main.gravityModifier = 0.6f;
    particles->main.startColor = kGold;
    particles->emission.rateOverTimeMultiplier = 0.0f;
    // The continuous rate is zero, so this burst of 80 particles at time 0 is the whole effect.
    // With looping and play-on-awake off, nothing appears until the system is played.
    particles->emission.bursts = {{0.0f, 80}};
    particles->shape.angle = 35.0f;
    particles->colorOverLifetime = {true, {1.0f, 0.35f, 0.55f, 1.0f}, {0.35f, 0.7f, 1.0f, 0.0f}};
    go->transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    return particles;
}

// Carries the window's script and its two buttons back to BuildArcadeIdleRig, which binds them to
// the manager; OfferWindow knows no manager.
struct OfferParts {
    ArcadeIdleHouseOffer* offer = nullptr;
    engine::Button* sell = nullptr;
    RewardedButton* sellRw = nullptr;
};

// The sell-house window over a dimmed screen, hidden until a house is complete.
OfferParts OfferWindow(Transform& canvas) {
    engine::RectTransform* window = ui::Stretch("HouseOffer", canvas);
    // Created before the panel so that it is drawn behind it.
    ui::Panel("Dim", *window, ui::kCenter, Vector2{0.0f}, {1080.0f, 1920.0f}, kDim, "square");
    engine::Image* panel = ui::Panel("Panel", *window, ui::kCenter, {0.0f, 0.0f}, {880.0f, 1180.0f}, kPanel);
    Transform& p = panel->transform();
    auto* offer = window->gameObject().AddComponent<ArcadeIdleHouseOffer>();
    ui::Label("Title", p, ui::kTop, {0.0f, -100.0f}, {800.0f, 120.0f}, "House complete!", 72);
    offer->houseImage = ui::Panel("HouseImage", p, ui::kCenter, {0.0f, 230.0f}, {440.0f, 340.0f}, Color::white());
    offer->houseImage->SetRaycastTarget(false);
    ui::Label("WorthLabel", p, ui::kCenter, {0.0f, 10.0f}, {700.0f, 70.0f}, "Sell it for", 48);
    offer->housePriceText = ui::Label("HousePrice", p, ui::kCenter, {0.0f, -70.0f}, {700.0f, 100.0f}, "0", 84, kGold);

    // Positions are button centres measured from the panel's bottom edge. This button covers 245
    // to 415 (330 plus or minus 85) and the plain sell button 65 to 195, which leaves a gap of 50
    // between them.
    engine::Button* rw = ui::LabelButton("SellRwButton", p, ui::kBottom, {0.0f, 330.0f}, {640.0f, 170.0f}, "", kGreen);
    // Anchored to the button's left edge: centred at 80 and 100 wide, the icon covers 30 to 130 of
    // the button's 640. It ignores raycasts so that a tap on it still reaches the button.
    engine::Image* video = ui::Panel("VideoIcon", rw->transform(), {0.0f, 0.5f}, {80.0f, 0.0f}, {100.0f, 80.0f}, kVideo);
    video->SetRaycastTarget(false);
    offer->rwIconShake = video->gameObject().AddComponent<VideoIconShake>();
    // Finds the empty caption LabelButton made, the only text under this button. Another text
    // added to the button could be found in its place.
    offer->sellPriceRwText = rw->GetComponentInChildren<engine::Text>();
    auto* rewarded = rw->gameObject().AddComponent<RewardedButton>();
    rewarded->button = rw;
    rewarded->imgVideo = video;
    // The placement's own events differ from the sale's, which the mode sends.
    rewarded->id = "ai_sell";
    rewarded->lvlOffset = -1;
    offer->sellRwButton = rw;

    engine::Button* sell = ui::LabelButton("SellButton", p, ui::kBottom, {0.0f, 130.0f}, {480.0f, 130.0f}, "", kBlue, 48);
    offer->sellPriceText = sell->GetComponentInChildren<engine::Text>();
    offer->sellButton = sell;
    // Done last, so the caption lookups above run while the window is still active.
    window->gameObject().SetActive(false);
    return {offer, sell, rewarded};
}

// Binds a manager operation, given as a member pointer, to a button's click. The listener keeps a
// Ref and asks it for the manager at each click, so a click after the manager is gone does
// nothing. A null button is skipped, which lets callers pass parts that may be absent.
template <class F>
void OnClick(engine::Button* button, const Ref<ArcadeIdleManager>& manager, F operation) {
    if (button == nullptr) return;
    button->onClick.AddListener([manager, operation] {
        if (ArcadeIdleManager* m = manager.Get()) (m->*operation)();
    });
}

// The same binding for rewarded buttons, but on onSuccess: a tap alone does not run the operation.
template <class F>
void OnSuccess(RewardedButton* button, const Ref<ArcadeIdleManager>& manager, F operation) {
    if (button == nullptr) return;
    button->onSuccess.AddListener([manager, operation] {
        if (ArcadeIdleManager* m = manager.Get()) (m->*operation)();
    });
}

}  // namespace

void RegisterArcadeIdleRig() {
    RegisterHousePrefabs();
    RegisterPopUpPrefabs();
    RegisterWalkerPrefabs();
}

ArcadeIdleRig BuildArcadeIdleRig(const ArcadeIdleRigDef& def) {
    // Must come before the Prefab::Find calls below, whose results are mostly dereferenced
    // straight away.
    RegisterArcadeIdleRig();
    ArcadeIdleRig rig;
    rig.root = GameObject::Create(kArcadeIdleRigName, def.parent);
    Transform& root = rig.root->transform();

    rig.priceSetter = GameObject::Create("PriceSetter", &root)->AddComponent<ArcadeIdlePriceSetter>();
    rig.generator = GameObject::Create("Generator", &root)->AddComponent<ArcadeIdleGenerator>();
    // Holds only the houses whose assets loaded, so it can be shorter than the table of houses.
    rig.generator->houses = LoadHousesInPlayOrder();
    rig.generator->emptyArea = Prefab::Find(kEmptyHousePrefab);
    rig.generator->lastMapPointIndex = def.lastMapPointIndex;
    // The price setter is created before the generator, so the link can only be made here.
    rig.priceSetter->generator = rig.generator;

    rig.manager = rig.root->AddComponent<ArcadeIdleManager>();
    ArcadeIdleManager& m = *rig.manager;
    m.generator = rig.generator;
    m.cameraBehaviour = def.cameraBehaviour;
    m.manHolder = def.manHolder;
    m.womanHolder = def.womanHolder;
    m.moneyUI = def.moneyUI;
    m.map = def.map;
    m.areaDefaultColor = kAreaDefaultColor;
    m.areaSelectedColor = kAreaSelectedColor;
    m.sessionFirstLevel = engine::Resources::Load<IntVariable>("Variables/SessionFirstLevel");
    // Without a level manager the two events and the money handler keep their defaults, and the
    // reload button's listener further down does nothing.
    if (LevelManager* level = def.levelManager) {
        m.levelCompletedEvent = level->LevelCompletedEvent;
        m.arcadeIdleStartedEvent = level->arcadeIdleStartedEvent;
        m.moneyHandler = level->collectibleUIHandler;
    }

    GameObject* walker = Instantiate(*Prefab::Find(kWalkerPrefab), &root);
    // Collects the parts from the instance just made, not from the prefab. Some can be null, which
    // is why the models and the safe's position are checked below.
    rig.walker = FindWalkerParts(walker->transform());
    m.characterController = rig.walker.controller;
    m.characterRb = rig.walker.body;
    m.characterHolder = rig.walker.characterHolder;
    m.safePos = rig.walker.safePos;
    m.man = rig.walker.man;
    m.woman = rig.walker.woman;
    m.manAnim = rig.walker.manAnim;
    m.womanAnim = rig.walker.womanAnim;
    for (ArcadeIdleCharacterBehaviour* model : {rig.walker.man, rig.walker.woman}) {
        if (model != nullptr) model->activeCoupleIndex = def.activeCoupleIndex;
    }
    // The safe hangs on the walker's own node and so moves with it. With no such node, rig.safe
    // stays null and the manager is given null.
    if (rig.walker.safePos != nullptr) {
        rig.safe = Instantiate(*Prefab::Find(kSafePrefab), rig.walker.safePos)->GetComponent<ArcadeIdleSafe>();
    }
    m.safeBehaviour = rig.safe;

    // Only an empty parent is made here; the manager gets it together with the prefab for the
    // banknotes.
    m.moneyPool = &GameObject::Create("MoneyPool", &root)->transform();
    m.moneyTemplate = Prefab::Find(kMoneyPropPrefab);
    rig.confetti = Confetti(root);
    m.confettiParticle = rig.confetti;

    // Instantiated without a parent, so the canvas is not under rig.root. Hiding or destroying the
    // root does not touch it; use rig.canvasRoot for that.
    rig.canvasRoot = Instantiate(*Prefab::Find(kArcadeIdleCanvasPrefab));
    rig.canvas = FindArcadeIdleCanvasParts(*rig.canvasRoot);
    Transform& canvas = rig.canvasRoot->transform();
    m.popUpManager = rig.canvas.popUpManager;
    m.progressBar = rig.canvas.progressBar;
    m.comingSoonText = rig.canvas.comingSoonText;
    m.tutorial = rig.canvas.tutorial;
    m.handImage = rig.canvas.handImage;
    // Keeps the order in which the canvas parts list the points.
    for (engine::RectTransform* point : rig.canvas.positions) m.positions.emplace_back(point);

    // Added after the canvas prefab's own children, so the window is drawn over them when it is
    // shown.
    const OfferParts offer = OfferWindow(canvas);
    rig.offer = offer.offer;
    rig.sellButton = offer.sell;
    rig.sellRwButton = offer.sellRw;
    m.houseOffer = rig.offer;

    // The anchor is the middle of the bottom edge, so at the 1080 reference width the centre lies
    // at 540 + 1500 = 2040. The button is 520 wide and starts at 1780, well past the right edge at
    // 1080.
    rig.reloadButton = ui::LabelButton("ReloadButton", canvas, ui::kBottom, {kReloadButtonHiddenX, kReloadButtonY},
                                       {520.0f, 150.0f}, "Next Level", kGreen);
    m.reloadButton = &rig.reloadButton->rectTransform();
    // Held as a Ref for the same reason as the manager: the listener looks the level manager up at
    // click time and does nothing if it is gone.
    const Ref<LevelManager> level(def.levelManager);
    rig.reloadButton->onClick.AddListener([level] {
        if (LevelManager* l = level.Get()) l->ReloadScene();
    });

    const Ref<ArcadeIdleManager> manager(rig.manager);
    // Each pop-up has a pair of bindings: the reward's success carries out the action, and the
    // close button leaves without it.
    OnSuccess(rig.canvas.buyItemRewarded, manager, &ArcadeIdleManager::OnRewardedItemPurchased);
    OnClick(rig.canvas.buyItemClose, manager, &ArcadeIdleManager::CloseRewardedPopUp);
    OnSuccess(rig.canvas.upgradeItemRewarded, manager, &ArcadeIdleManager::OnRewardedItemUpgraded);
    OnClick(rig.canvas.upgradeItemClose, manager, &ArcadeIdleManager::CloseUpgradePopUp);
    OnSuccess(rig.canvas.moneyRewarded, manager, &ArcadeIdleManager::OnRewardedMoneyGathered);
    OnClick(rig.canvas.moneyClose, manager, &ArcadeIdleManager::CloseMoneyPopUp);
    OnClick(rig.canvas.nextHouse, manager, &ArcadeIdleManager::OnNextHouse);
    OnClick(rig.sellButton, manager, &ArcadeIdleManager::SellHouse);
    OnSuccess(rig.sellRwButton, manager, &ArcadeIdleManager::SellHouseRw);
    if (MapHandler* houseMap = def.map) {
        houseMap->arcadeIdle = rig.generator;
        // The map closes through either of its buttons; the mode goes on after it.
        for (const Ref<GameObject>& go : {houseMap->closeButtonGO, houseMap->doneButtonGO}) {
            // A missing object or one without a Button gives null, which OnClick skips, so a map
            // with just one of the two buttons still works.
            engine::Button* button = go != nullptr ? go->GetComponent<engine::Button>() : nullptr;
            OnClick(button, manager, &ArcadeIdleManager::OnMapClosed);
        }
    }
    return rig;
}
