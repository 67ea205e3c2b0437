/*
 * Builds the level end screen and its confetti in code. The screen behaviour sits on the canvas
 * and is given each part as it is made: title, progress bar, earned amount, multiplied claim, skip
 * button, and the variables and events it works with. In the claim, a press stops the swinging pin
 * and a finished video pays out. A separate listener waits for the level completed event and
 * starts the progress bar and the offer's countdown once the screen has opened. Listeners that
 * need a part of the screen hold Ref handles and test them first.
 */
#include "content/meta/LevelEndPrefabs.h"

#include <string>

#include "common/event_components/EventListener.h"
#include "common/events/EventContext.h"
#include "common/variables/BoolVariable.h"
#include "common/variables/IntVariable.h"
#include "content/ContentUi.h"
#include "content/meta/RoomCatalogue.h"
#include "content/meta/RoomPrefabs.h"
#include "meta/level_end/LevelCompleted3XRw.h"
#include "meta/level_end/LevelEndCanvasBehaviour.h"
#include "meta/level_end/LevelEndProgressBar.h"
#include "meta/level_end/RewardAmountSetter.h"
#include "meta/level_end/SkipCountdown.h"
#include "meta/level_end/SliderPinMove.h"
#include "platform/core/Prefab.h"
#include "platform/data/Resources.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/behaviours/Destroyer.h"
#include "presentation/ui_animation/ScaleAnim.h"
#include "presentation/ui_animation/UIAlphaAnim.h"
#include "presentation/ui_animation/UIAnimGroup.h"
#include "presentation/ui_animation/UITranslateAnim.h"
#include "services/ButtonVibrator.h"
#include "run/level/LevelManager.h"
#include "services/RewardedButton.h"
#include "services/VideoIconShake.h"

namespace {

namespace ui = content::ui;
namespace anim = Ambergrid::Runtime::UI::Animations;
using Ambergrid::Variables::BoolVariable;
using Ambergrid::Variables::IntVariable;
using engine::Resources;

const Color kDim{0.05f, 0.06f, 0.12f, 0.72f};
const Color kGreen{0.30f, 0.78f, 0.42f};
const Color kGold{1.0f, 0.80f, 0.20f};
const Color kPanel{0.13f, 0.15f, 0.24f, 0.95f};

// A single burst that clears itself away, so whoever spawns it need not keep track of it.
GameObject* BuildConfetti() {
    GameObject* root = GameObject::Create(std::string(kConfettiPrefab));
    auto* particles = root->AddComponent<engine::ParticleSystem>();
    particles->main.loop = false;
    particles->main.duration = 1.0f;
    particles->main.startLifetime = 2.5f;
    particles->main.startSpeed = 9.0f;
    particles->main.startSize = 0.18f;
    particles->main.gravityModifier = 0.6f;
    particles->main.startColor = kGold;
    // No steady stream: all 120 pieces come from the one burst at time 0.
    particles->emission.rateOverTimeMultiplier = 0.0f;
    particles->emission.bursts = {{0.0f, 120}};
    particles->shape.angle = 35.0f;
    // The second colour has alpha 0, so the pieces fade out over their life instead of vanishing
    // at once.
    particles->colorOverLifetime = {true, {1.0f, 0.35f, 0.55f, 1.0f}, {0.35f, 0.7f, 1.0f, 0.0f}};
    root->transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    auto* cleanup = root->AddComponent<Ambergrid::Runtime::Utility::Destroyer>();
    cleanup->objectToDestroy = root;
    // Longer than the 2.5 a piece lives, so the last ones are gone before the object is destroyed.
    cleanup->delay = 4.0f;
    cleanup->onAwake = true;
    return root;
}

// Stacks the layers from back to front by the order they are made: shine, background, fill. The
// component gets a reference to each one it has to change.
LevelEndProgressBar* BuildProgressBar(Transform& parent) {
    engine::RectTransform* holder = ui::Rect("ProgressBar", parent, ui::kCenter, {0.0f, 420.0f}, {420.0f, 420.0f});
    auto* bar = holder->gameObject().AddComponent<LevelEndProgressBar>();
    engine::Image* shine = ui::Panel("Shine", *holder, ui::kCenter, {0.0f, 0.0f}, {520.0f, 520.0f}, {1.0f, 0.95f, 0.6f, 0.55f}, "softdot");
    shine->SetRaycastTarget(false);
    // Scaled to zero rather than switched off: present for the component, but invisible until it
    // is scaled up.
    shine->transform().SetLocalScale(Vec3::zero);
    bar->shineImage = &shine->transform();
    bar->bgImage = ui::Panel("Background", *holder, ui::kCenter, {0.0f, 0.0f}, {360.0f, 360.0f}, Color::white());
    engine::Image* fill = ui::Panel("Fill", *holder, ui::kCenter, {0.0f, 0.0f}, {360.0f, 360.0f}, Color::white());
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Vertical);
    // Starts empty and is revealed along the vertical as the fill amount rises, over a background
    // of the same size.
    fill->SetFillAmount(0.0f);
    bar->fillImage = fill;
    bar->percentageText = ui::Label("Percentage", *holder, ui::kBottom, {0.0f, -70.0f}, {400.0f, 110.0f}, "%0", 84);
    // Shares its place with the percentage, so the two must not show together; the zero scale
    // below keeps this one out of sight at first.
    engine::Text* unlocked = ui::Label("Unlocked", *holder, ui::kBottom, {0.0f, -70.0f}, {600.0f, 110.0f}, "NEW ITEM!", 84, kGold);
    unlocked->transform().SetLocalScale(Vec3::zero);
    bar->unlockedText = unlocked;
    return bar;
}

// Each time the screen opens: the title pops up, the amount fades in and the
// room button slides in from the right edge.
void ShowAnimated(engine::Canvas& canvas, GameObject& title, engine::Text& amount, engine::RectTransform& room) {
    auto* pop = title.AddComponent<anim::ScaleAnim>();
    // Each Record call follows directly on adding its component, while the object still stands as
    // the builder laid it out. The function must therefore be called after title, amount and
    // button have been placed.
    pop->Record();
    pop->curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    auto* fade = amount.gameObject().AddComponent<anim::UIAlphaAnim>();
    fade->Record();
    fade->delay.constantValue = 0.2f;
    auto* slide = room.gameObject().AddComponent<anim::UITranslateAnim>();
    slide->Record();
    // The room button's centre is 170 from the right edge and its width 280, so its left side is
    // 310 inside; an offset of 400 puts it 90 beyond the edge.
    slide->offset = {400.0f, 0.0f, 0.0f};
    // The delays stagger the three: the title gets none here, the amount 0.2 and the room button
    // 0.4.
    slide->delay.constantValue = 0.4f;
    auto* group = canvas.gameObject().AddComponent<anim::UIAnimGroup>();
    // The group starts all three together, so their order on screen comes from the delays alone.
    group->onStart = true;
    group->animations = {pop, fade, slide};
}

// The order of the steps matters in several places: later children are drawn over earlier ones,
// and scripts are linked only after the parts they refer to exist.
GameObject* BuildLevelEndScreen() {
    GameObject* root = GameObject::Create(std::string(kLevelEndScreenPrefab));
    engine::Canvas* canvas = ui::OverlayCanvas("LevelEndCanvas", kLevelEndSortingOrder, &root->transform());
    Transform& c = canvas->transform();
    auto* screen = canvas->gameObject().AddComponent<LevelEndCanvasBehaviour>();

    // Made first so that it lies behind everything else on the canvas.
    engine::RectTransform* dim = ui::Stretch("Dim", c);
    dim->gameObject().AddComponent<engine::Image>()->SetColor(kDim);

    screen->successText = &ui::Label("SuccessText", c, ui::kTop, {0.0f, -300.0f}, {1000.0f, 160.0f}, "LEVEL COMPLETED!", 96, kGold)->gameObject();
    screen->successButton = &ui::LabelButton("SuccessButton", c, ui::kTop, {0.0f, -480.0f}, {400.0f, 120.0f}, "OK", kGreen)->gameObject();
    screen->progressBar = BuildProgressBar(c);
    screen->earnedCoinAmountText = ui::Label("EarnedAmount", c, ui::kCenter, {0.0f, 60.0f}, {800.0f, 140.0f}, "0", 110, Color::white());

    // The multiplied claim: the pin swings over a strip of x2 x3 x4 x3 x2.
    engine::RectTransform* claim = ui::Rect("Claimx3", c, ui::kCenter, {0.0f, -300.0f}, {1000.0f, 520.0f});
    screen->claimx3 = &claim->gameObject();
    auto* reward = claim->gameObject().AddComponent<LevelCompleted3XRw>();
    reward->levelCoinAmount = Resources::Load<IntVariable>("Variables/LevelMoneyAmount");
    // Both fields refer to the same variable, and the screen is given it too further down, so a
    // change made through one is seen by the others.
    reward->coinAmount = reward->levelCoinAmount;
    // Drawn text only: these strings are not handed to the pin or the reward, so a changed label
    // does not by itself change what is paid.
    const char* labels[] = {"x2", "x3", "x4", "x3", "x2"};
    const Color colors[] = {{0.95f, 0.45f, 0.35f}, {0.98f, 0.75f, 0.30f}, kGreen, {0.98f, 0.75f, 0.30f}, {0.95f, 0.45f, 0.35f}};
    // Centres run -320, -160, 0, 160, 320; cells 150 wide leave gaps of 10.
    for (int i = 0; i < 5; ++i) {
        engine::Image* cell = ui::Panel("Cell", *claim, ui::kTop, {-320.0f + 160.0f * static_cast<float>(i), -60.0f}, {150.0f, 90.0f}, colors[i]);
        ui::Label("Label", cell->transform(), ui::kCenter, {0.0f, 0.0f}, {150.0f, 90.0f}, labels[i], 48);
    }
    // The needle is 280 long with its centre 140 above the pivot, so its lower end sits on the
    // pivot and turning the pivot swings the tip along the cells. Upright, the tip is at -20 from
    // the claim's top, within the middle cell, which spans -15 to -105.
    engine::RectTransform* pivot = ui::Rect("Pin", *claim, ui::kTop, {0.0f, -300.0f}, {20.0f, 20.0f});
    engine::Image* needle = ui::Panel("Needle", *pivot, ui::kCenter, {0.0f, 140.0f}, {24.0f, 280.0f}, Color::white());
    needle->SetRaycastTarget(false);
    pivot->SetLocalEulerAngles({0.0f, 0.0f, 55.0f});
    auto* pin = pivot->gameObject().AddComponent<SliderPinMove>();
    pin->rectTransform = pivot;
    // Reward, pin and amount refer to one another in a ring: the reward to the pin, the pin to the
    // amount, the amount back to the reward. Each link is set as soon as both ends exist; leaving
    // one out breaks the chain from pin position to shown amount.
    reward->pinMove = pin;
    auto* amount = claim->gameObject().AddComponent<RewardAmountSetter>();
    amount->levelCompleted = reward;
    amount->text = ui::Label("RewardAmount", *claim, ui::kTop, {0.0f, -150.0f}, {600.0f, 100.0f}, "0", 72, kGold);
    pin->rewardAmount = amount;

    engine::Button* claimButton = ui::LabelButton("ClaimButton", *claim, ui::kBottom, {0.0f, 90.0f}, {620.0f, 170.0f}, "", kGreen);
    // Fetches the label that came with the button. Done while it is the only text there, since the
    // countdown's number is added under the same button later.
    screen->claimx3CoinAmountText = claimButton->GetComponentInChildren<engine::Text>();
    engine::Image* video = ui::Panel("VideoIcon", claimButton->transform(), {0.0f, 0.5f}, {70.0f, 0.0f}, {100.0f, 80.0f}, {0.9f, 0.2f, 0.3f});
    video->SetRaycastTarget(false);
    // The same icon serves the shake, the rewarded button and the countdown, so replacing it means
    // updating all three.
    screen->videoIconShakeSuccess = video->gameObject().AddComponent<VideoIconShake>();
    auto* rewarded = claimButton->gameObject().AddComponent<RewardedButton>();
    rewarded->button = claimButton;
    rewarded->imgVideo = video;
    // Its own placement name: "3x_rw_success" is the claim's event, sent once by the reward.
    rewarded->id = "3x";
    rewarded->lvlOffset = -1;
    // The video may end long after the press; the Refs make a late callback harmless if the screen
    // has been destroyed meanwhile.
    Ref<SliderPinMove> pinRef(pin);
    Ref<LevelCompleted3XRw> rewardRef(reward);
    // The pin stops where the player pressed; the video then pays at that multiplier.
    claimButton->onClick.AddListener([pinRef] { if (pinRef != nullptr) pinRef->StopPin(); });
    rewarded->onSuccess.AddListener([rewardRef] { if (rewardRef != nullptr) rewardRef->GiveReward(); });

    // The offer's countdown ring around the video icon.
    engine::Image* ring = ui::Panel("CountdownRing", claimButton->transform(), {1.0f, 0.5f}, {-70.0f, 0.0f}, {100.0f, 100.0f}, kGold, "circle");
    ring->SetType(engine::Image::Type::Filled);
    ring->SetFillMethod(engine::Image::FillMethod::Radial360);
    // Ring and icon both lie on the claim button and must let presses through to it.
    ring->SetRaycastTarget(false);
    auto* countdown = ring->gameObject().AddComponent<SkipCountdown>();
    countdown->counterImage = ring;
    // Same place and size as the ring but made after it, so the number is drawn on top.
    countdown->counterText = ui::Label("Counter", claimButton->transform(), {1.0f, 0.5f}, {-70.0f, 0.0f}, {100.0f, 100.0f}, "5", 48, kPanel);
    countdown->videoImage = &video->gameObject();

    engine::Button* skip = ui::LabelButton("SkipLevel", c, ui::kBottom, {0.0f, 260.0f}, {520.0f, 130.0f}, "No, thanks", kPanel, 56);
    // The manager is looked up at the press, not while building, so the screen can be built before
    // a manager exists. Without one the press does nothing.
    skip->onClick.AddListener([] { if (LevelManager* level = LevelManager::Instance()) level->OnContinue(); });
    screen->skipLevel = &skip->gameObject();
    engine::Button* room = ui::LabelButton("RoomButton", c, {1.0f, 1.0f}, {-170.0f, -110.0f}, {280.0f, 110.0f}, "Room", kPanel, 56);
    room->onClick.AddListener([] { if (LevelManager* level = LevelManager::Instance()) level->RoomScene(); });
    for (engine::Button* pressed : {claimButton, skip, room}) {
        pressed->gameObject().AddComponent<ButtonVibrator>()->button = pressed;
    }
    // Called once the title, the amount and the room button are all in place, as the animations
    // start from that layout.
    ShowAnimated(*canvas, *screen->successText, *screen->earnedCoinAmountText, room->rectTransform());

    screen->levelCoinAmount = reward->levelCoinAmount;
    screen->rooms = LoadRoomsInPlayOrder();
    screen->prevItemUnlockedLevel = Resources::Load<IntVariable>("Variables/LevelEnd/PrevItemUnlockedLevel");
    screen->itemUnlocked = Resources::Load<BoolVariable>("Variables/LevelEnd/ItemUnlocked");
    screen->levelCompletedEvent = Resources::Load<Events::EventContext>("Events/LevelCompleted");
    screen->arcadeIdleStartedEvent = Resources::Load<Events::EventContext>("Events/ArcadeIdleStarted");
    // The prefab itself, not an instance: nothing bursts while the screen is being built.
    screen->confettiPS = engine::Prefab::Find(kConfettiPrefab);

    // Once the screen shows, the bar fills and the offer's clock starts.
    GameObject* wiring = GameObject::Create("LevelEndWiring", &root->transform());
    auto* listener = wiring->AddComponent<Events::EventListener>();
    listener->listenerName = "Level end progress";
    // Uses the very event given to the screen, so both react to the same signal.
    listener->events = {screen->levelCompletedEvent};
    // A tenth of a second after the screen's own opening delay, so the bar and the clock do not
    // start before it has opened.
    listener->responseDelay = LevelEndCanvasBehaviour::kOpenDelay + 0.1f;
    Ref<LevelEndCanvasBehaviour> screenRef(screen);
    Ref<SkipCountdown> countdownRef(countdown);
    listener->response.AddListener([screenRef, countdownRef] {
        if (screenRef != nullptr) screenRef->EnableProgressBar();
        if (countdownRef != nullptr) countdownRef->StartTimer();
    });
    return root;
}

}  // namespace

void RegisterLevelEndPrefabs() {
    // Stands before the test below, so it runs on each call, even when the screen is already
    // registered.
    RegisterRoomPrefabs();
    if (engine::Prefab::Find(kLevelEndScreenPrefab) != nullptr) return;
    // The screen's name guards both prefabs. They belong together because the screen's builder
    // looks the confetti up by name when it runs.
    engine::Prefab::Register(std::string(kConfettiPrefab), BuildConfetti);
    engine::Prefab::Register(std::string(kLevelEndScreenPrefab), BuildLevelEndScreen);
}
