/*
 * Builds the walker, banknote and safe templates out of primitive shapes, and reads the walker's
 * parts back from an instance. RegisterWalkerPrefabs first registers the couple's animator
 * controller, then the three builders. BuildWalker sets up physics and the character controller on
 * the root, calls ModelHolder once for the man and once for the woman, and adds the stick overlay.
 * ModelHolder finds the animator controller by name, so that has to be registered before a walker
 * is built. FindWalkerParts relies on the child names the builder writes, and the two must change
 * together.
 */
#include "content/arcade_idle/WalkerPrefabs.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "arcade_idle/props/ArcadeIdleMoney.h"
#include "arcade_idle/props/ArcadeIdleSafe.h"
#include "arcade_idle/walker/ArcadeIdleCharacterBehaviour.h"
#include "arcade_idle/walker/ArcadeIdleCharacterController.h"
#include "arcade_idle/walker/ArcadeIdleStick.h"
#include "content/ContentShapes.h"
#include "content/ContentUi.h"
#include "content/GameLayers.h"
#include "platform/animator/Animator.h"
#include "platform/animator/AnimatorController.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::PrimitiveMesh;
using content::ColorMaterial;
using content::Shape;
namespace ui = content::ui;

// The couple skins of the shop, in its order; the same materials the runner characters wear.
constexpr std::array<Color, kCoupleSkinCount> kSkinColors{{
    {0.95f, 0.55f, 0.35f, 1.0f},
    {0.35f, 0.60f, 0.95f, 1.0f},
    {0.70f, 0.40f, 0.85f, 1.0f},
    {0.30f, 0.80f, 0.55f, 1.0f},
    {0.95f, 0.85f, 0.30f, 1.0f},
    {0.90f, 0.35f, 0.55f, 1.0f},
}};

// The man and woman stand this far to either side of the holder and behind
// it until the mode walks them to the safe.
constexpr float kModelSide = 1.5f;
constexpr float kModelBehind = -3.0f;
// Lower than the pop-up canvas's order of 15, so open panels are drawn over the stick.
constexpr int kStickSortingOrder = 12;

// An empty speedParameter means the state names no parameter for its speed; of the couple's states
// only "CarryWalk" passes one.
engine::AnimatorState State(std::string name, float length, bool loop, std::string speedParameter = {}) {
    engine::AnimatorState state;
    state.name = std::move(name);
    state.length = length;
    state.loop = loop;
    state.speedParameter = std::move(speedParameter);
    return state;
}

// Makes one controller that both model holders share, with its own guard so a second call adds
// nothing. "State" drives everything through any-state transitions. No transition leads to "Idle",
// and 0 matches none of the four conditions, so setting "State" back to 0 does not by itself leave
// the current state.
void RegisterCoupleController() {
    if (AnimatorController::Find(kWalkerAnimatorController) != nullptr) return;
    AnimatorController c{std::string(kWalkerAnimatorController)};
    c.AddInt("State").AddFloat("WalkSpeed");
    const int base = c.AddLayer("Base");
    c.AddState(base, State("Idle", 2.0f, true));
    // "State" values 1 to 4: to the safe, lifting it, carrying it walking, carrying it standing.
    const std::array<const char*, 4> states{"WalkToSafe", "Lift", "CarryWalk", "CarryStand"};
    // The array supplies the names here and the transition targets below, so its order fixes the
    // numbers callers must set. "Lift" is the one state that does not loop.
    c.AddState(base, State(states[0], 0.8f, true));
    c.AddState(base, State(states[1], 0.5f, false));
    c.AddState(base, State(states[2], 0.8f, true, "WalkSpeed"));
    c.AddState(base, State(states[3], 2.0f, true));
    for (std::size_t i = 0; i < states.size(); ++i) {
        engine::AnimatorTransition t;
        t.from = std::string(AnimatorController::kAnyState);
        t.to = states[i];
        // The value is the array index plus one: "CarryWalk" at index 2 is entered when "State"
        // equals 3. The cast is there because the condition holds a float even though the
        // parameter is an int.
        t.conditions = {{"State", AnimatorConditionMode::Equals, static_cast<float>(i + 1)}};
        c.AddTransition(base, std::move(t));
    }
    // Registered last, once states and transitions are complete; c is moved from here and must not
    // be used afterwards.
    AnimatorController::Register(std::move(c));
}

// A body and a head; the woman is slimmer and wears her hair up.
GameObject* CoupleModel(const std::string& name, engine::Material* skin, bool woman, Transform& parent) {
    GameObject* model = GameObject::Create(name, &parent);
    const float girth = woman ? 0.7f : 0.85f;
    Shape("Body", PrimitiveMesh::Capsule, skin, {0.0f, 0.9f, 0.0f}, {girth, 0.9f, girth}, &model->transform());
    // The head keeps one tone whichever couple skin is worn; only the body and the woman's hair
    // use the skin material passed in.
    Shape("Head", PrimitiveMesh::Sphere, ColorMaterial("WalkerSkinTone", {0.98f, 0.82f, 0.68f, 1.0f}),
          {0.0f, 2.05f, 0.0f}, Vector3(0.55f), &model->transform());
    if (woman) {
        Shape("Hair", PrimitiveMesh::Sphere, skin, {0.0f, 2.35f, -0.1f}, Vector3(0.35f), &model->transform());
    }
    return model;
}

// The animator and the behaviour sit on the holder, not on the models, so one animator serves all
// the skins. The caller can fetch the animator from the returned behaviour's object because both
// are added before returning.
ArcadeIdleCharacterBehaviour* ModelHolder(const char* name, bool woman, Vector3 localPosition, Transform& parent) {
    GameObject* holder = GameObject::Create(name, &parent);
    holder->SetLayer(content::layers::kPlayer);
    holder->transform().SetLocalPosition(localPosition);
    auto* animator = holder->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(AnimatorController::Find(kWalkerAnimatorController));
    auto* behaviour = holder->AddComponent<ArcadeIdleCharacterBehaviour>();
    for (int i = 0; i < kCoupleSkinCount; ++i) {
        engine::Material* skin =
            ColorMaterial("CoupleSkin" + std::to_string(i + 1), kSkinColors[static_cast<std::size_t>(i)]);
        GameObject* model = CoupleModel("Skin" + std::to_string(i + 1), skin, woman, holder->transform());
        // Only the first skin starts active. The position in characters is the zero-based skin
        // index, while the object names count from 1: index 0 is "Skin1", wearing "CoupleSkin1".
        model->SetActive(i == 0);
        behaviour->characters.emplace_back(model);
    }
    return behaviour;
}

void StickOverlay(ArcadeIdleCharacterController& controller, Transform& parent) {
    // Parented to the walker, so each walker instance brings its own stick, tied to its own
    // controller.
    engine::Canvas* canvas = ui::OverlayCanvas("Stick", kStickSortingOrder, &parent);
    auto* stick = canvas->gameObject().AddComponent<ArcadeIdleStick>();
    stick->controller = &controller;
    stick->canvas = canvas;
    // With both discs anchored to the bottom left corner, their anchored positions are measured
    // from that corner. Base and knob must share the anchor, or the same position would put them
    // in different places.
    constexpr Vector2 kBottomLeft{0.0f, 0.0f};
    stick->stickBase = &ui::Panel("StickBase", canvas->transform(), kBottomLeft, Vector2{0.0f}, {240.0f, 240.0f},
                                  {1.0f, 1.0f, 1.0f, 0.35f}, "circle")
                            ->rectTransform();
    stick->stickKnob = &ui::Panel("StickKnob", canvas->transform(), kBottomLeft, Vector2{0.0f}, {110.0f, 110.0f},
                                  {1.0f, 1.0f, 1.0f, 0.8f}, "circle")
                            ->rectTransform();
}

GameObject* BuildWalker() {
    GameObject* root = GameObject::Create(kWalkerPrefab);
    root->SetLayer(content::layers::kPlayer);
    auto* body = root->AddComponent<engine::Rigidbody>();
    // It walks on the plane it was placed on: the finish line has no floor under it.
    body->useGravity = false;
    auto* capsule = root->AddComponent<engine::CapsuleCollider>();
    // Centre 1 and height 2 make the capsule reach from y 0 to y 2, so the root's origin is at the
    // feet and the walker can be placed straight on the ground plane.
    capsule->center = {0.0f, 1.0f, 0.0f};
    capsule->radius = 0.5f;
    capsule->height = 2.0f;
    // Also spans y 0 to 2 but reaches half a unit further out than the solid capsule. Area
    // triggers are half a unit deep on the floor; at that height the sphere is still about 0.87
    // wide from its centre, so it overlaps them before the body stands inside.
    auto* trigger = root->AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    trigger->center = {0.0f, 1.0f, 0.0f};
    trigger->radius = 1.0f;
    auto* controller = root->AddComponent<ArcadeIdleCharacterController>();
    controller->characterRb = body;
    // A bit mask, not a layer number: layer 3, for example, would give 8. A further layer would
    // have to be added with a bitwise or.
    controller->interactableLayer.value = 1u << content::layers::kArea;

    // The man and woman are siblings of this holder, not its children, so moving it does not carry
    // them along. "SafePos" is nested under it, which is why it is looked up by a path.
    GameObject* holder = GameObject::Create("CharacterHolder", &root->transform());
    GameObject::Create("SafePos", &holder->transform());
    // Puts the man at (-1.5, 0, -3) and the woman at (1.5, 0, -3) relative to the walker, three
    // units apart.
    controller->manAnim = ModelHolder("Man", false, {-kModelSide, 0.0f, kModelBehind}, root->transform())
                              ->GetComponent<engine::Animator>();
    controller->womanAnim = ModelHolder("Woman", true, {kModelSide, 0.0f, kModelBehind}, root->transform())
                                ->GetComponent<engine::Animator>();
    StickOverlay(*controller, root->transform());
    return root;
}

GameObject* BuildMoneyProp() {
    GameObject* root = GameObject::Create(kMoneyPropPrefab);
    root->SetLayer(content::layers::kMoney);
    root->AddComponent<ArcadeIdleMoney>();
    // The note has its real size on the child, so the root's scale alone controls visibility: zero
    // hides it and one shows it at 0.7 by 0.35.
    Shape("Note", PrimitiveMesh::Box, ColorMaterial("WalkerBanknote", {0.35f, 0.72f, 0.38f, 1.0f}), Vector3{0.0f},
          {0.7f, 0.04f, 0.35f}, &root->transform());
    // Free props are hidden by their scale until they fly.
    root->transform().SetLocalScale(Vector3{0.0f});
    return root;
}

GameObject* BuildSafe() {
    GameObject* root = GameObject::Create(kSafePrefab);
    auto* safe = root->AddComponent<ArcadeIdleSafe>();
    engine::Material* steel = ColorMaterial("SafeSteel", {0.32f, 0.34f, 0.38f, 1.0f});
    // Centred at half its height of 1.2, so the safe stands on the root's ground plane; its front
    // face lies at z -0.5.
    Shape("Body", PrimitiveMesh::Box, steel, {0.0f, 0.6f, 0.0f}, {1.2f, 1.2f, 1.0f}, &root->transform());
    // The front faces the camera (-z); the door turns about its right edge.
    GameObject* hinge = GameObject::Create("Door", &root->transform());
    // The pivot is on the body's right face, x 0.6. The panel is 1.1 wide and centred 0.55 to the
    // left of it, so it covers x -0.5 to 0.6 and its right edge stays on the pivot when the door
    // turns. Changing the width means changing that offset too.
    hinge->transform().SetLocalPosition({0.6f, 0.6f, -0.52f});
    Shape("Panel", PrimitiveMesh::Box, ColorMaterial("SafeDoor", {0.42f, 0.45f, 0.50f, 1.0f}), {-0.55f, 0.0f, 0.0f},
          {1.1f, 1.1f, 0.06f}, &hinge->transform());
    // A child of the hinge, so it swings with the door yet can turn on its own. The dial's tilt is
    // kept on the dial and not on the lock, which leaves the lock's forward axis pointing through
    // the door.
    GameObject* lock = GameObject::Create("Lock", &hinge->transform());
    lock->transform().SetLocalPosition({-0.55f, 0.0f, -0.05f});
    GameObject* dial = Shape("Dial", PrimitiveMesh::Cylinder, ColorMaterial("SafeLock", {0.85f, 0.70f, 0.25f, 1.0f}),
                             Vector3{0.0f}, {0.35f, 0.04f, 0.35f}, &lock->transform());
    // The dial's disc faces out of the door; it turns about the lock's forward axis.
    dial->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    // Mounted 0.12 off the lock's axis, so it circles the dial's centre as the lock turns.
    Shape("Handle", PrimitiveMesh::Box, ColorMaterial("SafeLock", {0.85f, 0.70f, 0.25f, 1.0f}), {0.0f, 0.12f, -0.03f},
          {0.05f, 0.16f, 0.05f}, &lock->transform());
    // The safe gets the two pivots rather than the visible shapes; rotating a shape instead would
    // spin it about its own middle.
    safe->safeDoor = &hinge->transform();
    safe->safeDoorLock = &lock->transform();
    return root;
}

}  // namespace

void RegisterWalkerPrefabs() {
    RegisterCoupleController();
    // Testing the walker alone is enough, since the three templates are registered together. The
    // animator controller has its own check and comes first, because the walker's builder looks it
    // up.
    if (Prefab::Find(kWalkerPrefab) != nullptr) return;
    Prefab::Register(std::string(kWalkerPrefab), BuildWalker);
    Prefab::Register(std::string(kMoneyPropPrefab), BuildMoneyProp);
    Prefab::Register(std::string(kSafePrefab), BuildSafe);
}

// Finds the parts by the names BuildWalker uses and returns plain pointers into the instance,
// owning nothing.
WalkerParts FindWalkerParts(Transform& walkerRoot) {
    WalkerParts parts;
    GameObject& root = walkerRoot.gameObject();
    parts.controller = root.GetComponent<ArcadeIdleCharacterController>();
    parts.body = root.GetComponent<engine::Rigidbody>();
    parts.characterHolder = walkerRoot.Find("CharacterHolder");
    parts.safePos = walkerRoot.Find("CharacterHolder/SafePos");
    // Behaviour and animator come from the same holder object, so a missing holder leaves both of
    // them null.
    if (Transform* man = walkerRoot.Find("Man")) {
        parts.man = man->gameObject().GetComponent<ArcadeIdleCharacterBehaviour>();
        parts.manAnim = man->gameObject().GetComponent<engine::Animator>();
    }
    if (Transform* woman = walkerRoot.Find("Woman")) {
        parts.woman = woman->gameObject().GetComponent<ArcadeIdleCharacterBehaviour>();
        parts.womanAnim = woman->gameObject().GetComponent<engine::Animator>();
    }
    return parts;
}
