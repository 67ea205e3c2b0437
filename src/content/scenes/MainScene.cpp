#include "content/scenes/MainScene.h"

#include <string>

#include "common/event_components/EventListener.h"
#include "common/events/EventContext.h"
#include "common/pooling/TemplateContainer.h"
#include "common/variables/BoolVariable.h"
#include "common/variables/IntVariable.h"
#include "common/variables/StringVariable.h"
#include "content/ContentShapes.h"
#include "content/ContentUi.h"
#include "content/arcade_idle/ArcadeIdleRig.h"
#include "content/meta/BonusPrefabs.h"
#include "content/meta/LevelEndPrefabs.h"
#include "content/meta/MapPrefabs.h"
#include "content/meta/NamingPrefabs.h"
#include "content/meta/StartScreenPrefabs.h"
#include "content/minigame/MinigamePrefabs.h"
#include "content/run/BillPrefabs.h"
#include "content/run/CharacterPrefabs.h"
#include "content/run/HudPrefabs.h"
#include "content/run/RunPrefabNames.h"
#include "content/run/TrackPrefabs.h"
#include "content/scenes/SortingOrders.h"
#include "content/shop/ShopPrefabs.h"
#include "meta/bonus/ChestHandler.h"
#include "meta/bonus/LotteryScript.h"
#include "meta/bonus/SkipLevelRw.h"
#include "meta/level_end/LevelEndCanvasBehaviour.h"
#include "meta/map/MapHandler.h"
#include "meta/naming/CharacterNamer.h"
#include "meta/start/GameLoadingBar.h"
#include "meta/start/LevelStartCanvasBehaviour.h"
#include "minigame/MinigameController.h"
#include "minigame/MinigameSettings.h"
#include "arcade_idle/flow/ArcadeIdleManager.h"
#include "platform/animator/Animator.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Errors.h"
#include "platform/physics/Rigidbody.h"
#include "platform/data/Resources.h"
#include "platform/path/PathFollower.h"
#include "platform/path/SplinePath.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "presentation/behaviours/ProgressIndicator.h"
#include "run/characters/PlayerCharacterScript.h"
#include "run/hud/CanvasHandler.h"
#include "run/input/InputManager.h"
#include "run/level/LevelManager.h"
#include "run/movement/CameraBehaviour.h"
#include "run/movement/EnvironmentController.h"
#include "run/movement/MoveScript.h"
#include "run/movement/MySpline.h"
#include "run/stack/MoneyTextureHolder.h"
#include "run/state/GameManager.h"
#include "run/wallet/CollectibleUIHandler.h"
#include "services/ButtonVibrator.h"
#include "services/HapticManager.h"
#include "services/LevelCounter.h"
#include "shop/ShopManager.h"

namespace ui = content::ui;
using Ambergrid::Variables::BoolVariable;
using Ambergrid::Variables::IntVariable;
using Ambergrid::Variables::StringVariable;
using engine::Resources;

namespace {

// The characters stand either side of the couple's middle; the path's first
// point is where the run starts.
constexpr float kCharacterX = 2.0f;
constexpr float kPathStartZ = 0.0f;
// Placeholders until the level load moves them onto the finish line.
constexpr float kPathFinishZ = 150.0f;
constexpr float kPathBeyondZ = 165.0f;
// The screen fade of the game state sits above every pop-up, under the fade cover.
constexpr int kTransitionSortingOrder = 9000;

const Color kToggle{0.22f, 0.45f, 0.85f};

template <class T>
T* Load(std::string_view path) {
    return Resources::Load<T>(path);
}

// The gates' captions and the run's pictures, as a designer filled them in.
void FillGateCaptions(GameManager& game) {
    game.positiveDoorTexts = {"NICE!", "GREAT!", "AWESOME!", "RICH!"};
    game.negativeDoorTexts = {"OOPS!", "OUCH!", "NO!", "BROKE!"};
    game.positiveSprites = {ui::PatternSprite("GateUp", {0.30f, 0.78f, 0.42f}, "circle")};
    game.negativeSprites = {ui::PatternSprite("GateDown", {0.90f, 0.30f, 0.30f}, "circle")};
    game.positiveEmojies = {ui::PatternSprite("EmojiHappy", {1.0f, 0.85f, 0.25f}, "circle")};
    game.negativeEmojies = {ui::PatternSprite("EmojiSad", {0.45f, 0.60f, 1.0f}, "circle")};
}

// The path the couple follows: start, finish, and a point beyond the finish
// whose arrival ends nothing (the finish point is the one that ends the level).
engine::SplinePath* BuildPath() {
    GameObject* path = GameObject::Create("Path");
    path->AddComponent<MySpline>();
    auto* spline = path->AddComponent<engine::SplinePath>();
    spline->type = engine::PathType::Linear;
    for (float z : {kPathStartZ, kPathFinishZ, kPathBeyondZ}) {
        GameObject::Create("Point", &path->transform())->transform().SetPosition({0.0f, 0.0f, z});
    }
    return spline;
}

PlayerCharacterScript* BuildCharacter(const char* prefab, float x, Transform& couple, std::string_view nameVariable) {
    auto* character = Instantiate<PlayerCharacterScript>(*Prefab::Find(prefab), {x, 0.0f, 0.0f},
                                                         engine::QuaternionIdentity(), &couple);
    character->activeSkin = Load<IntVariable>("Variables/Shop/ActiveCoupleIndex");
    character->charName = Load<StringVariable>(nameVariable);
    return character;
}

// The stacks rest in the couple's space: a bill's place is its hand anchor's
// local position under the couple, so the anchor each character's hand gives
// moves up to the couple where it stands. Left under the character, the
// anchor's local x would put each stack on the other character's side, out of
// reach of the barriers and hazards of its own lane.
Transform* CoupleHandAnchor(PlayerCharacterScript& character, Transform& couple) {
    Transform* hand = character.hand.Get();
    if (hand != nullptr) hand->SetParent(&couple, true);
    return hand;
}

// A short haptic on every press of the button.
void Vibrates(engine::Button* button) {
    if (button != nullptr) button->gameObject().AddComponent<ButtonVibrator>()->button = button;
}

// The run's progress along the top of the HUD: a marker rides the bar from
// where the couple starts to the path's finish point, which the level load
// moves onto the finish line before the marker's first frame reads it.
void LevelProgressBar(CanvasHandler& hud, Transform& couple, Transform* finish) {
    GameObject* levelUI = hud.levelUI.Get();
    if (levelUI == nullptr || finish == nullptr) return;
    engine::Image* bar = ui::Panel("LevelProgress", levelUI->transform(), ui::kTop, {0.0f, -200.0f}, {600.0f, 28.0f},
                                   {0.0f, 0.0f, 0.0f, 0.35f});
    bar->SetRaycastTarget(false);
    engine::Image* marker = ui::Panel("Marker", bar->transform(), ui::kCenter, {-270.0f, 0.0f}, {48.0f, 48.0f},
                                      {1.0f, 0.80f, 0.20f}, "circle");
    marker->SetRaycastTarget(false);
    auto* indicator = marker->gameObject().AddComponent<Ambergrid::Runtime::Utility::ProgressIndicator>();
    indicator->progressBar = &bar->rectTransform();
    indicator->rectTransform = &marker->rectTransform();
    indicator->player = &couple;
    indicator->finishPoint = finish;
}

// A full-screen clear image the game state fades through.
engine::Image* TransitionImage() {
    engine::Canvas* canvas = ui::OverlayCanvas("TransitionCanvas", kTransitionSortingOrder);
    engine::RectTransform* rect = ui::Stretch("Transition", canvas->transform());
    auto* image = rect->gameObject().AddComponent<engine::Image>();
    image->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    image->SetRaycastTarget(false);
    return image;
}

// The vibration switch in the top-right corner, its "off" mark over it.
HapticManager* VibrationToggle(engine::Button*& button) {
    engine::Canvas* canvas = ui::OverlayCanvas("VibrationCanvas", kVibrationToggleSortingOrder);
    button = ui::LabelButton("VibrationToggle", canvas->transform(), {1.0f, 1.0f}, {-110.0f, -420.0f}, {140.0f, 140.0f},
                             "VIB", kToggle, 40);
    engine::Image* off = ui::Panel("OffMark", button->transform(), ui::kCenter, {0.0f, 0.0f}, {150.0f, 18.0f},
                                   {0.95f, 0.25f, 0.25f}, "square");
    off->SetRaycastTarget(false);
    off->transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    off->gameObject().SetActive(false);
    auto* haptics = button->gameObject().AddComponent<HapticManager>();
    haptics->isHapticOn = Load<BoolVariable>("Variables/Haptics/IsHapticOn");
    haptics->isHapticSet = Load<BoolVariable>("Variables/Haptics/IsHapticSet");
    haptics->hapticOffImage = &off->gameObject();
    const Ref<HapticManager> ref(haptics);
    button->onClick.AddListener([ref] {
        if (ref != nullptr) ref->ToggleVibration();
    });
    return haptics;
}

// In a level that ends with the minigame, the screens that follow a won
// level wait for the minigame instead.
void FollowMinigame(LevelEndCanvasBehaviour& levelEnd, Events::EventContext* completed) {
    levelEnd.levelCompletedEvent = completed;
    Transform* root = levelEnd.transform().parent();
    if (root == nullptr) return;
    for (auto* listener : root->gameObject().GetComponentsInChildren<Events::EventListener>(true)) {
        for (Events::EventContext*& context : listener->events) context = completed;
    }
}

}  // namespace

void RegisterMainScenePrefabs() {
    content::run::RegisterBillPrefabs();
    content::run::RegisterCharacterPrefabs();
    content::run::RegisterHudPrefabs();
    content::run::RegisterTrackPrefabs();
    RegisterCameraRigController();
    RegisterLevelEndPrefabs();
    RegisterStartScreenPrefabs();
    RegisterShopPrefabs();
    RegisterNamingPrefabs();
    RegisterBonusPrefabs();
    RegisterMapPrefabs();
    RegisterArcadeIdleRig();
    RegisterMinigamePrefabs();
}

MainScene BuildMainScene(const MainSceneDef& def) {
    RegisterMainScenePrefabs();
    MainScene s;
    auto* levelCompleted = Load<Events::EventContext>("Events/LevelCompleted");
    auto* arcadeIdleStarted = Load<Events::EventContext>("Events/ArcadeIdleStarted");
    IntVariable* level = LevelCounter::Variable();
    IntVariable* activeCoupleIndex = Load<IntVariable>("Variables/Shop/ActiveCoupleIndex");

    // The level manager first: the movement subscribes to it when it wakes.
    s.levelManager = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    LevelManager& lm = *s.levelManager;
    lm.levelDataContainers = def.levelDataContainers;
    lm.level = level;
    lm.levelMoneyAmount = Load<IntVariable>("Variables/LevelMoneyAmount");
    lm.rateUsShown = Load<BoolVariable>("Variables/RateUsShown");
    lm.levelMoneyMultiplier = Load<IntVariable>("Variables/LevelMoneyMultiplier");
    lm.LevelCompletedEvent = levelCompleted;
    lm.arcadeIdleStartedEvent = arcadeIdleStarted;
    lm.environmentController = EnvironmentController::Instance();
    lm.platformMat = content::ColorMaterial("Platform", {0.55f, 0.57f, 0.62f});

    s.path = BuildPath();
    GameObject* couple = GameObject::Create("Couple");
    s.couple = &couple->transform();
    s.follower = couple->AddComponent<engine::PathFollower>();
    s.move = couple->AddComponent<MoveScript>();
    s.leftCharacter = BuildCharacter(content::run::kLeftCharacter, -kCharacterX, *s.couple, "Variables/Naming/LeftPName");
    s.rightCharacter = BuildCharacter(content::run::kRightCharacter, kCharacterX, *s.couple, "Variables/Naming/RightPName");
    s.leftCharacter->other = s.rightCharacter;
    s.rightCharacter->other = s.leftCharacter;
    lm.playerMovement = s.move;

    s.input = GameObject::Create("InputManager")->AddComponent<InputManager>();

    s.hud = Instantiate<CanvasHandler>(*Prefab::Find(content::run::kRunHud));
    if (s.hud == nullptr) throw engine::MissingReferenceError("The run HUD prefab has no CanvasHandler");
    s.wallet = s.hud->GetComponent<CollectibleUIHandler>();
    s.hud->keyCount = Load<IntVariable>("Variables/ChestKeyCount");
    if (s.wallet != nullptr) s.wallet->keyCount = s.hud->keyCount;
    lm.canvasHandler = s.hud;
    lm.collectibleUIHandler = s.wallet;

    LevelProgressBar(*s.hud, *s.couple, s.path->transform().GetChild(1));

    s.camera = BuildCameraRig({s.couple, &s.leftCharacter->transform(), &s.rightCharacter->transform()});

    s.game = GameObject::Create("GameManager")->AddComponent<GameManager>();
    GameManager& game = *s.game;
    game.cameraBehaviour = s.camera.behaviour;
    game.templateContainer = Load<TemplateContainer>("Templates/TemplateContainer");
    game.moneyMat = content::run::BillMaterial();
    // The bills wear the banknote of the active money skin.
    game.moneyTextureHolder = Load<MoneyTextureHolder>("Money/MoneyTextures");
    game.goldenMoneyMat = content::run::GoldenBillMaterial();
    game.leftCharacter = s.leftCharacter;
    game.rightCharacter = s.rightCharacter;
    game.leftHand = CoupleHandAnchor(*s.leftCharacter, *s.couple);
    game.rightHand = CoupleHandAnchor(*s.rightCharacter, *s.couple);
    game.playerHolder = s.couple;
    game.startStackCount = Load<IntVariable>("Variables/StartStackCount");
    game.activeMoneyIndex = Load<IntVariable>("Variables/Shop/ActiveMoneyIndex");
    game.transitionImage = TransitionImage();
    FillGateCaptions(game);
    // The game state learns the finish line once the level stands.
    const Ref<GameManager> gameRef(s.game);
    lm.LevelLoadEvent.Connect([gameRef](LevelManager& manager) {
        if (GameManager* g = gameRef.Get()) g->finishLine = manager.finishLine;
    });

    // Built into the scene rather than instantiated, so it wakes with the
    // scene: the screen listens from its Awake, and in a minigame level that
    // must be to the minigame's completion, wired below.
    GameObject* levelEnd = Prefab::Find(kLevelEndScreenPrefab)->BuildUnder(nullptr, nullptr);
    s.levelEnd = levelEnd->GetComponentInChildren<LevelEndCanvasBehaviour>(true);

    // The house map before the mode that opens it.
    GameObject* map = Instantiate(*Prefab::Find(kMapScreenPrefab));
    s.map = FindMapParts(*map).handler;

    ArcadeIdleRigDef idle;
    idle.levelManager = s.levelManager;
    idle.cameraBehaviour = s.camera.behaviour;
    idle.manHolder = &s.rightCharacter->gameObject();
    idle.womanHolder = &s.leftCharacter->gameObject();
    idle.moneyUI = s.wallet != nullptr && s.wallet->moneyTr != nullptr ? &s.wallet->moneyTr->gameObject() : nullptr;
    idle.map = s.map;
    idle.activeCoupleIndex = activeCoupleIndex;
    idle.lastMapPointIndex = Load<IntVariable>("Variables/Map/LastMapPointIndex");
    s.arcadeIdle = BuildArcadeIdleRig(idle);
    // The finish view follows the walker through the arcade idle mode.
    if (engine::VirtualCamera* finalCam = s.camera.View(MyVCam::FinalCam)) {
        if (s.arcadeIdle.walker.body != nullptr) {
            finalCam->follow = &s.arcadeIdle.walker.body->transform();
            finalCam->lookAt = finalCam->follow;
        }
    }

    const auto* minigame = Load<MinigameSettings>("Minigame/MinigameSettings");
    if (minigame != nullptr && minigame->HasMinigame(level != nullptr ? level->Value() : 1)) {
        MinigameRigDef m;
        m.settings = minigame;
        m.levelCompletedEvent = levelCompleted;
        m.cameraBehaviour = s.camera.behaviour;
        m.manT = &s.rightCharacter->transform();
        m.womanT = &s.leftCharacter->transform();
        m.manAnim = s.rightCharacter->animator;
        m.womanAnim = s.leftCharacter->animator;
        s.minigame = BuildMinigameRig(m);
        Events::EventContext* done = minigame->minigameCompletedEvent;
        if (s.levelEnd != nullptr && done != nullptr) FollowMinigame(*s.levelEnd, done);
        if (s.arcadeIdle.manager != nullptr && done != nullptr) s.arcadeIdle.manager->levelCompletedEvent = done;
        // The finish view rides the tower instead of following the walker.
        if (engine::VirtualCamera* finalCam = s.camera.View(MyVCam::FinalCam)) {
            if (s.minigame.controller != nullptr && s.minigame.controller->cameraFollowObject != nullptr) {
                finalCam->follow = s.minigame.controller->cameraFollowObject;
                finalCam->lookAt = finalCam->follow;
            }
        }
    }

    GameObject* shop = Instantiate(*Prefab::Find(kShopPrefab));
    s.shop = shop->GetComponentInChildren<ShopManager>(true);

    GameObject* start = Instantiate(*Prefab::Find(kStartScreenPrefab));
    s.startScreen = start->GetComponentInChildren<LevelStartCanvasBehaviour>(true);
    if (s.startScreen != nullptr) {
        s.startScreen->shopManager = s.shop;
        s.startScreen->mapHandler = s.map;
        if (Transform* play = s.startScreen->transform().Find("PlayButton")) {
            s.playButton = play->gameObject().GetComponent<engine::Button>();
        }
    }

    GameObject* naming = Instantiate(*Prefab::Find(kNamingScreenPrefab));
    s.namer = naming->GetComponentInChildren<CharacterNamer>(true);
    if (s.namer != nullptr) {
        s.namer->leftPScript = s.leftCharacter;
        s.namer->rightPScript = s.rightCharacter;
        s.namer->mainCanvas = &s.hud->gameObject();
        if (s.startScreen != nullptr) s.namer->startCanvas = &s.startScreen->gameObject();
    }

    GameObject* chests = Instantiate(*Prefab::Find(kChestPanelPrefab));
    s.chests = chests->GetComponentInChildren<ChestHandler>(true);
    // A full key bar opens the chests before the next run starts.
    if (s.chests != nullptr && s.chests->KeyCount() >= ChestHandler::kKeySlots) s.chests->gameObject().SetActive(true);

    GameObject* lottery = Instantiate(*Prefab::Find(kLotteryWheelPrefab));
    s.lottery = lottery->GetComponentInChildren<LotteryScript>(true);
    GameObject* skip = Instantiate(*Prefab::Find(kSkipLevelPrefab));
    s.skipLevel = skip->GetComponentInChildren<SkipLevelRw>(true);
    if (s.skipLevel != nullptr) s.skipLevel->levelManager = s.levelManager;

    s.haptics = VibrationToggle(s.vibrationToggle);
    for (engine::Button* pressed : {s.playButton, s.arcadeIdle.reloadButton, s.arcadeIdle.sellButton}) Vibrates(pressed);

    GameObject* loading = Instantiate(*Prefab::Find(kLoadingOverlayPrefab));
    s.loading = loading->GetComponentInChildren<GameLoadingBar>(true);
    return s;
}
