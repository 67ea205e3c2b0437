/*
 * Builds the two run characters and their pop-up templates from primitives, together with the
 * animator controller the characters share. Both characters come from one builder and differ in
 * their name, their side and the side the hand is on. As it creates each part, the builder stores
 * a reference in PlayerCharacterScript, so the script receives its models, shield and labels ready
 * wired. The controller has to be registered before a character is built, because the builder
 * looks it up by name.
 */
#include "content/run/CharacterPrefabs.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "content/ContentShapes.h"
#include "content/ContentUi.h"
#include "content/GameLayers.h"
#include "content/run/RunPrefabNames.h"
#include "presentation/camera/Billboard.h"
#include "presentation/camera/CanvasWorldCameraSetter.h"
#include "platform/animator/Animator.h"
#include "platform/animator/AnimatorController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "run/characters/PlayerCharacterScript.h"
#include "run/characters/RandomIdleAnimations.h"
#include "run/characters/StateMachineScript.h"

namespace content::run {
namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorController;

// Sizes the colour table and bounds the model loop. Raising it without adding a colour still
// compiles, but leaves the new skin with a default-constructed colour.
constexpr int kSkinCount = 6;
constexpr std::array<Color, kSkinCount> kSkinColors{{
    {0.95f, 0.55f, 0.35f, 1.0f},
    {0.35f, 0.60f, 0.95f, 1.0f},
    {0.70f, 0.40f, 0.85f, 1.0f},
    {0.30f, 0.80f, 0.55f, 1.0f},
    {0.95f, 0.85f, 0.30f, 1.0f},
    {0.90f, 0.35f, 0.55f, 1.0f},
}};

engine::AnimatorState State(std::string name, float length, bool loop) {
    engine::AnimatorState state;
    state.name = std::move(name);
    state.length = length;
    state.loop = loop;
    return state;
}

// A transition without conditions should pass hasExitTime, as "Stumble" to "Run" does: it then
// leaves as the state plays out instead of waiting for a parameter.
engine::AnimatorTransition Transition(std::string from, std::string to, std::vector<engine::AnimatorCondition> conditions,
                                      bool hasExitTime = false) {
    engine::AnimatorTransition transition;
    transition.from = std::move(from);
    transition.to = std::move(to);
    transition.conditions = std::move(conditions);
    transition.hasExitTime = hasExitTime;
    // Any-state moves may restart their own state (a second throw plays again).
    transition.canTransitionToSelf = transition.from == AnimatorController::kAnyState;
    return transition;
}

// Builds the controller as a local value and moves it into the registry at the end, so every
// layer, state and behaviour must be added before that last line. It has its own guard, separate
// from the one for the prefabs.
void RegisterCharacterController() {
    if (AnimatorController::Find(kCharacterController) != nullptr) return;
    AnimatorController c(kCharacterController);
    // The conditions below refer to these parameters by the same strings, so a rename has to be
    // made in both places. No transition here reads "IdleIndex".
    c.AddBool("isMoving").AddTrigger("throw").AddTrigger("stumble").AddTrigger("jump").AddInt("IdleIndex");
    const int base = c.AddLayer("Base");
    const std::string any(AnimatorController::kAnyState);
    c.AddState(base, State("Idle", 2.0f, true));
    c.AddState(base, State("Run", 0.6f, true));
    c.AddState(base, State("Stumble", 0.8f, false));
    // The bool is compared as a number: 1 stands for true and 0 for false.
    c.AddTransition(base, Transition("Idle", "Run", {{"isMoving", AnimatorConditionMode::Equals, 1.0f}}));
    c.AddTransition(base, Transition("Run", "Idle", {{"isMoving", AnimatorConditionMode::Equals, 0.0f}}));
    c.AddTransition(base, Transition(any, "Stumble", {{"stumble", AnimatorConditionMode::Trigger, 0.0f}}));
    // A stumble always returns to "Run", even for a character that has stopped. With isMoving
    // false, the "Run" to "Idle" transition then takes it on to "Idle".
    c.AddTransition(base, Transition("Stumble", "Run", {}, true));
    // The minigame's hop onto the tower.
    c.AddState(base, State("Jump", 0.6f, false));
    c.AddTransition(base, Transition(any, "Jump", {{"jump", AnimatorConditionMode::Trigger, 0.0f}}));
    c.AddTransition(base, Transition("Jump", "Run", {}, true));
    c.AddStateBehaviour<RandomIdleAnimations>("Idle", base);
    // The throw plays over the run on a layer of its own, weighted in only while it plays.
    const int arms = c.AddLayer("Throw", 0.0f);
    // Gives the layer a looping state to rest in between throws; "Throw" returns here when it has
    // played.
    c.AddState(arms, State("Empty", 1.0f, true));
    c.AddState(arms, State("Throw", 0.4f, false));
    c.AddTransition(arms, Transition(any, "Throw", {{"throw", AnimatorConditionMode::Trigger, 0.0f}}));
    c.AddTransition(arms, Transition("Throw", "Empty", {}, true));
    // State names are looked up within a layer, so this needs the index of the throw layer, not
    // that of the base layer.
    c.AddStateBehaviour<StateMachineScript>("Throw", arms);
    AnimatorController::Register(std::move(c));
}

// A canvas placed in the world above the character; one canvas unit is a hundredth of a metre.
engine::RectTransform* WorldCanvas(Transform& parent) {
    GameObject* go = GameObject::Create("Canvas", &parent);
    go->SetLayer(5);
    auto* rect = go->AddComponent<engine::RectTransform>();
    // 300 units at a scale of 0.01 make a canvas 3 metres square, with its centre 3 metres above
    // the character's root.
    rect->SetSizeDelta({300.0f, 300.0f});
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    rect->SetLocalPosition({0.0f, 3.0f, 0.0f});
    rect->SetLocalScale(Vector3(0.01f));
    // The name and the count face the camera whichever view is live.
    go->AddComponent<Ambergrid::Runtime::UI::CanvasWorldCameraSetter>()->canvas = canvas;
    go->AddComponent<Ambergrid::Runtime::Utility::Billboard>();
    return rect;
}

// Creates one complete character and returns its root. The trigger, animator and script share the
// root, while everything that is shown or hidden on its own is a child object.
GameObject* BuildCharacter(const char* name, PlayerChar side) {
    auto* root = GameObject::Create(name);
    root->SetLayer(layers::kPlayer);
    root->SetTag("Player");
    auto* body = root->AddComponent<engine::BoxCollider>();
    body->isTrigger = true;
    // A centre of 1 and a height of 2 make the box span y = 0 to 2, so the root's origin is at the
    // character's feet.
    body->center = {0.0f, 1.0f, 0.0f};
    body->size = {1.0f, 2.0f, 1.0f};
    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(AnimatorController::Find(kCharacterController));
    auto* character = root->AddComponent<PlayerCharacterScript>();
    character->playerChar = side;
    character->animator = animator;

    // Object and material names count from 1 while the list counts from 0: "Skin1" is
    // characters[0]. The models all occupy the same place, so one is active at a time, at first
    // the one at index 0.
    for (int i = 0; i < kSkinCount; ++i) {
        engine::Material* skin = ColorMaterial("CoupleSkin" + std::to_string(i + 1), kSkinColors[static_cast<std::size_t>(i)]);
        GameObject* model = Shape("Skin" + std::to_string(i + 1), engine::PrimitiveMesh::Capsule, skin,
                                  {0.0f, 1.0f, 0.0f}, {0.8f, 1.0f, 0.8f}, &root->transform());
        model->SetActive(i == 0);
        character->characters.emplace_back(model);
    }
    // The stack rests at the character's outer side, where the hazards at the
    // track's edge reach it before they reach the character.
    GameObject* hand = GameObject::Create("Hand", &root->transform());
    hand->transform().SetLocalPosition({side == PlayerChar::Left ? -0.5f : 0.5f, 1.0f, 0.3f});
    character->hand = &hand->transform();

    GameObject* shield = Shape("Shield", engine::PrimitiveMesh::Sphere,
                               ColorMaterial("Shield", {0.45f, 0.80f, 1.0f, 0.35f}, "Transparent"),
                               {0.0f, 1.0f, 0.0f}, Vector3(2.4f), &root->transform());
    shield->SetTag("shield");
    shield->SetLayer(layers::kPlayer);
    // The trigger is on the shield object itself, so hiding the shield also takes its trigger out
    // of play.
    shield->AddComponent<engine::SphereCollider>()->isTrigger = true;
    shield->SetActive(false);
    character->shield = shield;

    engine::RectTransform* canvas = WorldCanvas(root->transform());
    // Pop-ups share this canvas with the labels, and so inherit its scale and its turning towards
    // the camera.
    character->popUpParent = canvas;
    character->nameText = ui::Label("Name", *canvas, ui::kCenter, {0.0f, 60.0f}, {300.0f, 60.0f}, "", 40);
    character->stackCountText = ui::Label("StackCount", *canvas, ui::kCenter, {0.0f, 0.0f}, {200.0f, 60.0f}, "0", 48);
    engine::Image* timer = ui::Panel("ShieldTimer", *canvas, ui::kCenter, {0.0f, -70.0f}, {80.0f, 80.0f},
                                     {0.1f, 0.1f, 0.2f, 0.6f}, "circle");
    engine::Image* fill = ui::Panel("ShieldFill", timer->transform(), ui::kCenter, {0.0f, 0.0f}, {70.0f, 70.0f},
                                    {0.45f, 0.80f, 1.0f, 1.0f}, "circle");
    // A filled image can be drawn in part, which lets the circle run down as a timer; a simple
    // image ignores its fill amount.
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Radial360);
    character->shieldFill = fill;
    // The fill is a child of the timer panel, so this one switch hides both. The script gets the
    // fill for the remaining amount and the panel for showing the whole timer.
    timer->gameObject().SetActive(false);
    character->shieldUI = &timer->gameObject();
    return root;
}

// A pop-up rising above the character: one label or one picture.
GameObject* BuildPopUp(const char* name, bool emoji) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(5);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({240.0f, 100.0f});
    // Measured in canvas units: under the character's canvas, 130 units are 1.3 metres above the
    // anchor.
    rect->SetAnchoredPosition({0.0f, 130.0f});
    if (emoji) {
        // White as the tint leaves a picture's own colours unchanged.
        ui::Panel("Emoji", *rect, ui::kCenter, {0.0f, 0.0f}, {100.0f, 100.0f}, Color::white());
    } else {
        ui::Label("Text", *rect, ui::kCenter, {0.0f, 0.0f}, {240.0f, 100.0f}, "", 56);
    }
    return go;
}

}  // namespace

void RegisterCharacterPrefabs() {
    RegisterCharacterController();
    // The four prefabs are registered together, so finding the left character stands for all of
    // them. A prefab added to this function is covered by the same check.
    if (Prefab::Find(kLeftCharacter) != nullptr) return;
    Prefab::Register(kLeftCharacter, [] { return BuildCharacter(kLeftCharacter, PlayerChar::Left); });
    Prefab::Register(kRightCharacter, [] { return BuildCharacter(kRightCharacter, PlayerChar::Right); });
    Prefab::Register(kTextPopUp, [] { return BuildPopUp(kTextPopUp, false); });
    Prefab::Register(kEmojiPopUp, [] { return BuildPopUp(kEmojiPopUp, true); });
}

}  // namespace content::run
