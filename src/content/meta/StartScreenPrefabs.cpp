/*
 * Builds the start screen and two loading overlays in code and registers them as three prefabs.
 * BuildStartScreen lays a full-screen play button under two upgrade cards and the side buttons,
 * and stores the parts in one LevelStartCanvasBehaviour. BuildLoadingOverlay serves both overlays
 * and hands its parts to a GameLoadingBar. Taps pass through small listeners to the component that
 * does the work. The order in which siblings are created matters, since later ones lie on top and
 * are hit first.
 */
#include "content/meta/StartScreenPrefabs.h"

#include <string>

#include "common/variables/IntVariable.h"
#include "content/ContentUi.h"
#include "content/audio/AudioPrefabs.h"
#include "meta/naming/CharacterNamer.h"
#include "meta/start/GameLoadingBar.h"
#include "meta/start/IncrementalButton.h"
#include "meta/start/LevelStartCanvasBehaviour.h"
#include "platform/core/Prefab.h"
#include "platform/data/Resources.h"
#include "run/input/InputManager.h"
#include "services/RewardedButton.h"

namespace {

namespace ui = content::ui;
using Ambergrid::Variables::IntVariable;
using engine::Resources;

const Color kGreen{0.30f, 0.78f, 0.42f};
const Color kVideo{0.95f, 0.55f, 0.20f};
const Color kCard{0.13f, 0.15f, 0.24f, 0.92f};
const Color kSide{0.22f, 0.45f, 0.85f};
const Color kGold{1.0f, 0.80f, 0.20f};

// What sets one upgrade card apart from the next. BuildStartScreen fills it by position, and four
// fields share a type, so reordering them would swap strings without a compile error. The x is the
// card's offset from the middle of the row.
struct UpgradeDef {
    const char* name;
    const char* title;
    const char* variable;
    const char* placement;
    float x;
    bool stack;
};

// One upgrade card: the pulsing holder with its title and level, the priced
// button and, hidden until the balance runs short, its video version.
IncrementalButton* BuildUpgrade(Transform& parent, const UpgradeDef& def) {
    engine::RectTransform* holder =
        ui::Rect(def.name, parent, ui::kCenter, {def.x, 0.0f}, {440.0f, 340.0f});
    ui::Panel("Card", *holder, ui::kCenter, {0.0f, 0.0f}, {440.0f, 340.0f}, kCard);
    auto* upgrade = holder->gameObject().AddComponent<IncrementalButton>();
    upgrade->buttonHolder = holder;
    upgrade->stack = def.stack;
    upgrade->propertyValue = Resources::Load<IntVariable>(def.variable);
    ui::Label("Title", *holder, ui::kTop, {0.0f, -50.0f}, {420.0f, 80.0f}, def.title, 52, kGold);
    upgrade->levelText =
        ui::Label("LevelText", *holder, ui::kTop, {0.0f, -125.0f}, {420.0f, 70.0f}, "Level 1", 46);

    engine::Button* priced = ui::LabelButton("PriceButton", *holder, ui::kBottom, {0.0f, 85.0f},
                                             {380.0f, 130.0f}, "0", kGreen, 60);
    upgrade->button = priced;
    // The button and its object are kept separately: the component for its state, the object so
    // that the whole button can be switched on or off.
    upgrade->defaultButton = &priced->gameObject();
    upgrade->priceText = priced->GetComponentInChildren<engine::Text>();
    Ref<IncrementalButton> upgradeRef(upgrade);
    priced->onClick.AddListener([upgradeRef] {
        if (upgradeRef != nullptr) upgradeRef->IncreasePropertyLevel();
    });

    // Has the priced button's place and size, so exchanging the two doesn't shift the card. The
    // spaces before the word leave room for the icon at the left edge.
    engine::Button* video = ui::LabelButton("VideoButton", *holder, ui::kBottom, {0.0f, 85.0f},
                                            {380.0f, 130.0f}, "   FREE", kVideo, 60);
    engine::Image* icon = ui::Panel("VideoIcon", video->transform(), {0.0f, 0.5f}, {70.0f, 0.0f},
                                    {90.0f, 70.0f}, {0.9f, 0.2f, 0.3f});
    icon->SetRaycastTarget(false);
    auto* rewarded = video->gameObject().AddComponent<RewardedButton>();
    rewarded->button = video;
    rewarded->imgVideo = icon;
    rewarded->id = def.placement;
    rewarded->lvlOffset = -1;
    // The two buttons raise the level by different routes: the priced one calls
    // IncreasePropertyLevel on a click, this one IncreasePropertyLevelRw, and only from the
    // success event.
    rewarded->onSuccess.AddListener([upgradeRef] {
        if (upgradeRef != nullptr) upgradeRef->IncreasePropertyLevelRw();
    });
    upgrade->rwButton = video;
    upgrade->rewardedButton = &video->gameObject();
    // The priced button stays active, so a fresh card shows one of the two.
    video->gameObject().SetActive(false);
    return upgrade;
}

GameObject* BuildStartScreen() {
    GameObject* root = GameObject::Create(std::string(kStartScreenPrefab));
    engine::Canvas* canvas =
        ui::OverlayCanvas("StartCanvas", kStartScreenSortingOrder, &root->transform());
    Transform& c = canvas->transform();
    auto* screen = canvas->gameObject().AddComponent<LevelStartCanvasBehaviour>();
    Ref<LevelStartCanvasBehaviour> screenRef(screen);

    // The play control covers the screen behind the other buttons: a tap
    // anywhere else starts the run.
    engine::RectTransform* playArea = ui::Stretch("PlayButton", c);
    auto* playImage = playArea->gameObject().AddComponent<engine::Image>();
    // Invisible, but still a target for raycasts. Without a graphic the area would have nothing
    // for a tap to hit.
    playImage->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    auto* play = playArea->gameObject().AddComponent<engine::Button>();
    play->onClick.AddListener([screenRef] {
        // Looked up at the tap and not captured while building, so the prefab doesn't depend on an
        // input manager existing yet. Without one, the canvas is still disabled.
        if (InputManager* input = InputManager::Instance()) input->InputDown();
        if (screenRef != nullptr) screenRef->DisableCanvas();
    });
    engine::Text* tap = ui::Label("TapToPlay", c, ui::kCenter, {0.0f, -250.0f}, {900.0f, 120.0f},
                                  "TAP TO PLAY", 84);
    // The label lies over the play area; with raycasts off, a tap on the words starts the run too.
    tap->SetRaycastTarget(false);

    engine::RectTransform* upgrades =
        ui::Rect("Upgrades", c, ui::kBottom, {0.0f, 300.0f}, {1000.0f, 360.0f});
    screen->buttonsGO = &upgrades->gameObject();
    // Cards 440 wide at -250 and 250 cover -470 to -30 and 30 to 470, which leaves 60 units
    // between them and 30 at each end of the 1000 wide row.
    screen->buttons.push_back(BuildUpgrade(
        *upgrades,
        {"StackUpgrade", "START STACK", "Variables/StartStackCount", "inc_stack", -250.0f, true}));
    screen->buttons.push_back(
        BuildUpgrade(*upgrades, {"IncomeUpgrade", "INCOME", "Variables/LevelMoneyMultiplier",
                                 "inc_income", 250.0f, false}));

    engine::Button* shop = ui::LabelButton("ShopButton", c, {0.0f, 1.0f}, {150.0f, -260.0f},
                                           {240.0f, 120.0f}, "SHOP", kSide);
    shop->onClick.AddListener([screenRef] {
        if (screenRef != nullptr) screenRef->OnShopActivated();
    });
    screen->shopButton = &shop->gameObject();
    // Sits 140 below the shop button, which is 120 tall, so a gap of 20 remains.
    engine::Button* name = ui::LabelButton("NameButton", c, {0.0f, 1.0f}, {150.0f, -400.0f},
                                           {240.0f, 120.0f}, "NAME", kSide);
    name->onClick.AddListener([] {
        // A tap, not a frame: finding the naming screen here costs nothing per frame.
        if (CharacterNamer* namer = engine::FindObjectOfType<CharacterNamer>()) namer->OpenNaming();
    });
    screen->nameButton = &name->gameObject();
    engine::Button* map = ui::LabelButton("MapButton", c, {1.0f, 1.0f}, {-150.0f, -260.0f},
                                          {240.0f, 120.0f}, "MAP", kSide);
    map->onClick.AddListener([screenRef] {
        if (screenRef != nullptr) screenRef->OnMapActivated();
    });
    screen->mapButton = &map->gameObject();
    content::audio::BuildSoundToggle(c);
    return root;
}

// The flag picks the root's name, fillLoading and the set of fields that get filled: fillImage for
// the bar, fillBarImage and rotateImage for the ring. The other set is left untouched, so code
// reading these fields has to go by fillLoading.
GameObject* BuildLoadingOverlay(bool bar) {
    GameObject* root =
        GameObject::Create(std::string(bar ? kLoadingOverlayPrefab : kLoadingRingOverlayPrefab));
    // Sorting order 90 against the start screen's 20 puts this canvas on top.
    engine::Canvas* canvas =
        ui::OverlayCanvas("LoadingCanvas", kLoadingSortingOrder, &root->transform());
    Transform& c = canvas->transform();
    auto* loading = canvas->gameObject().AddComponent<GameLoadingBar>();
    loading->fillLoading = bar;

    engine::RectTransform* holder = ui::Stretch("LoadingHolder", c);
    // Full alpha, so the start screen doesn't show through while loading.
    holder->gameObject().AddComponent<engine::Image>()->SetColor({0.08f, 0.10f, 0.18f, 1.0f});
    loading->loadingHolder = &holder->gameObject();
    ui::Label("Title", *holder, ui::kCenter, {0.0f, 300.0f}, {900.0f, 160.0f}, "BILLFOLD", 120,
              kGold);
    if (bar) {
        ui::Panel("BarBackground", *holder, ui::kCenter, {0.0f, -300.0f}, {760.0f, 70.0f},
                  {0.2f, 0.22f, 0.32f});
        engine::Image* fill =
            ui::Panel("BarFill", *holder, ui::kCenter, {0.0f, -300.0f}, {740.0f, 50.0f}, kGreen);
        // Filled mode draws only the given share of the image: 0 is empty, and 0.5 would show 370
        // of the 740 units. The fill is 20 units smaller than its background each way, which
        // leaves a rim of 10.
        fill->SetType(engine::Image::Type::Filled);
        fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
        fill->SetFillAmount(0.0f);
        loading->fillImage = fill;
    } else {
        ui::Panel("RingBackground", *holder, ui::kCenter, {0.0f, -250.0f}, {300.0f, 300.0f},
                  {0.2f, 0.22f, 0.32f}, "circle");
        engine::Image* ring = ui::Panel("RingFill", *holder, ui::kCenter, {0.0f, -250.0f},
                                        {300.0f, 300.0f}, kGreen, "circle");
        ring->SetType(engine::Image::Type::Filled);
        // Here the share is an angle: 0.25 would draw a quarter of the circle.
        ring->SetFillMethod(engine::Image::FillMethod::Radial360);
        ring->SetFillAmount(0.0f);
        loading->fillBarImage = ring;
        // The needle is 150 long and centred 75 above the pointer, so its foot is on the ring's
        // centre and its tip on the rim. Turning the pointer swings it like a clock hand; turning
        // the needle itself would spin it about its own middle.
        engine::RectTransform* pointer =
            ui::Rect("Pointer", *holder, ui::kCenter, {0.0f, -250.0f}, {20.0f, 20.0f});
        ui::Panel("Needle", *pointer, ui::kCenter, {0.0f, 75.0f}, {16.0f, 150.0f}, Color::white());
        loading->rotateImage = pointer;
    }
    // Above the overlay, and not a holder child: it fades back in after the holder is hidden.
    engine::RectTransform* fadeRect = ui::Stretch("Transition", c);
    auto* fade = fadeRect->gameObject().AddComponent<engine::Image>();
    // Starts clear, as the opaque holder does the covering at first.
    fade->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    fade->SetRaycastTarget(false);
    loading->transitionImage = fade;
    return root;
}

}  // namespace

void RegisterStartScreenPrefabs() {
    // One name stands for all three, since they are registered together. A prefab added to this
    // function belongs below the test.
    if (engine::Prefab::Find(kStartScreenPrefab) != nullptr) return;
    engine::Prefab::Register(std::string(kStartScreenPrefab), BuildStartScreen);
    // The registered builder takes no arguments, so each lambda fixes the flag for its own
    // overlay.
    engine::Prefab::Register(std::string(kLoadingOverlayPrefab),
                             [] { return BuildLoadingOverlay(true); });
    engine::Prefab::Register(std::string(kLoadingRingOverlayPrefab),
                             [] { return BuildLoadingOverlay(false); });
}
