/*
 * Registers the gates, hazards, triggers and effects of the track as builders that assemble
 * primitives, trigger boxes and gameplay scripts. The entry point first registers the script types
 * and the jump pad's controller, then adds the prefabs once. Gates share one builder driven by a
 * small table of settings, and the flipping and changing gates nest gates from that same builder.
 * Hazards share helpers for spinning parts and particle streams. Builders hand colliders and
 * moving parts straight to the scripts that use them, and look up other prefabs and controllers by
 * name.
 */
#include "content/run/TrackPrefabs.h"

#include <string>

#include "content/ContentShapes.h"
#include "content/ContentUi.h"
#include "content/GameLayers.h"
#include "content/run/TrackPrefabNames.h"
#include "platform/animator/Animator.h"
#include "platform/animator/AnimatorController.h"
#include "platform/data/Reflect.h"
#include "platform/data/Texture2D.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "run/gates/DiscoDoor.h"
#include "run/gates/DoorChanger.h"
#include "run/gates/DoorScript.h"
#include "run/obstacles/AirFanScript.h"
#include "run/obstacles/AxeScript.h"
#include "run/obstacles/ObstacleRotateScript.h"
#include "run/obstacles/ObstacleScript.h"
#include "run/obstacles/SawWheelScript.h"
#include "run/obstacles/StumbleScript.h"
#include "run/obstacles/VacuumScript.h"
#include "run/track/BankScript.h"
#include "run/track/FinalItem.h"
#include "run/track/FinishLine.h"
#include "run/track/JumpScript.h"
#include "run/track/JumpTrigger.h"
#include "run/track/MechanicTutorialScript.h"
#include "run/track/ShieldScript.h"

namespace content::run {
namespace {

using engine::PrimitiveMesh;

// Gates and other lane-wide pieces take both mesh and trigger width from this, so the two stay in
// step. The saw and the pieces spanning the whole track have literal widths and do not follow it.
constexpr float kLaneWidth = 3.0f;
// The three gate colours must stay distinct, because BuildGate compares them to choose a material
// name. Their alpha of 0.45 goes with the transparent material that Glass makes.
constexpr Color kPositive{0.25f, 0.85f, 0.35f, 0.45f};
constexpr Color kNegative{1.0f, 0.25f, 0.25f, 0.45f};
constexpr Color kSpecial{1.0f, 0.80f, 0.20f, 0.45f};
constexpr Color kSteel{0.62f, 0.64f, 0.68f, 1.0f};
constexpr Color kWood{0.55f, 0.38f, 0.22f, 1.0f};

// Each material name in these builders goes with one colour, as "Steel" does with kSteel. Give a
// new colour a new name.
engine::Material* Solid(const char* name, Color color) { return ColorMaterial(name, color); }
engine::Material* Glass(const char* name, Color color) { return ColorMaterial(name, color, "Transparent"); }

// Sets the layer on the root alone. A child that carries its own trigger or script needs the track
// layer set separately, as the changer and the nozzle do.
GameObject* TrackRoot(const char* name) {
    GameObject* root = GameObject::Create(name);
    root->SetLayer(layers::kTrack);
    return root;
}

// Centre and size are in the object's local space, so the box moves and turns with it. The box is
// returned for scripts that keep a reference to their collider.
engine::BoxCollider* TriggerBox(GameObject& go, Vector3 center, Vector3 size) {
    auto* box = go.AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->center = center;
    box->size = size;
    return box;
}

// A world-space canvas above a track object; one canvas unit is a hundredth of a metre.
engine::RectTransform* WorldCanvas(Transform& parent, float height) {
    GameObject* go = GameObject::Create("Canvas", &parent);
    go->SetLayer(5);
    auto* rect = go->AddComponent<engine::RectTransform>();
    // 300 units at a scale of 0.01 make 3 metres, the width of a lane.
    rect->SetSizeDelta({300.0f, 300.0f});
    go->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
    rect->SetLocalPosition({0.0f, height, 0.0f});
    rect->SetLocalScale(Vector3(0.01f));
    return rect;
}

// What sets one gate prefab apart from another.
struct GateDef {
    // The tables below use designated initialisers, which must follow the order of declaration, so
    // moving a field here means reordering those entries. Fields left out keep their defaults: the
    // gold gate is an Add gate with value 1.
    DoorType doorType = DoorType::Add;
    int value = 1;
    bool movingDoor = false;
    bool iconDoor = false;
    bool gambleDoor = false;
    bool shieldDoor = false;
    bool goldDoor = false;
    bool lotteryDoor = false;
    // Shown by gates whose labels the gate itself never sets (gold, shield).
    const char* caption = "";
    // The special kinds wear a badge above the value, so they read at a glance.
    const char* badge = "";
    Color badgeColor = Color::white();
};

// The gold, shield and lottery flags outrank the operation. A gamble gate is not among them, so
// with Multiply it keeps the positive colour and its badge sets it apart.
Color GateColor(const GateDef& def) {
    if (def.goldDoor || def.shieldDoor || def.lotteryDoor) return kSpecial;
    // The comparison binds more tightly than the conditional: Add or Multiply gives the positive
    // colour, any other type the negative one.
    return def.doorType == DoorType::Add || def.doorType == DoorType::Multiply ? kPositive : kNegative;
}

// Builds one gate and returns its root. The name is simply the object's name, so the same function
// makes registered gates and the "Door0", "Door1" and "Door" children of larger prefabs.
GameObject* BuildGate(const char* name, const GateDef& def) {
    GameObject* root = TrackRoot(name);
    auto* door = root->AddComponent<DoorScript>();
    door->doorType = def.doorType;
    door->value = def.value;
    door->movingDoor = def.movingDoor;
    door->iconDoor = def.iconDoor;
    door->gambleDoor = def.gambleDoor;
    door->shieldDoor = def.shieldDoor;
    door->goldDoor = def.goldDoor;
    door->lotteryDoor = def.lotteryDoor;
    // Derived from the type the gate is built with: true for Add and Multiply, false for Substract
    // and Divide.
    door->isOperationCommutative = def.doorType == DoorType::Add || def.doorType == DoorType::Multiply;
    // Spans the lane and y = 0 to 3, matching the glass panel, but is 0.3 deep where the panel is
    // 0.05, which gives a fast mover more depth to overlap.
    door->col = TriggerBox(*root, {0.0f, 1.5f, 0.0f}, {kLaneWidth, 3.0f, 0.3f});

    Transform& t = root->transform();
    const Color color = GateColor(def);
    // Choosing the name from the colour keeps the pair together: kPositive goes with
    // "GatePositive", and whatever is neither positive nor negative uses "GateSpecial".
    const std::string glass = color == kPositive ? "GatePositive" : (color == kNegative ? "GateNegative" : "GateSpecial");
    Shape("Panel", PrimitiveMesh::Box, Glass(glass.c_str(), color), {0.0f, 1.5f, 0.0f}, {kLaneWidth, 3.0f, 0.05f}, &t);
    // Posts are centred on the lane's edges at x = -1.5 and 1.5, so half of each 0.15 width stands
    // outside the lane.
    for (float x : {-0.5f * kLaneWidth, 0.5f * kLaneWidth}) {
        Shape("Post", PrimitiveMesh::Box, Solid("GatePost", Color::white()), {x, 1.6f, 0.0f}, {0.15f, 3.2f, 0.15f}, &t);
    }
    engine::RectTransform* canvas = WorldCanvas(t, 2.2f);
    // Both labels are created for every gate, blank if need be, so the script has a value and a
    // slogan to write to whatever the kind.
    door->valueText = ui::Label("Value", *canvas, ui::kCenter, {0.0f, 20.0f}, {300.0f, 120.0f}, def.caption, 96);
    door->doorText = ui::Label("Slogan", *canvas, ui::kCenter, {0.0f, -70.0f}, {300.0f, 60.0f}, "", 36);
    if (def.iconDoor) {
        // The icon takes the slogan's position. Gates without the icon flag get no image object.
        door->image = ui::Panel("Icon", *canvas, ui::kCenter, {0.0f, -70.0f}, {90.0f, 90.0f}, Color::white());
    }
    // Tests the first character for an empty string, so a badge must be a real string and not
    // null.
    if (def.badge[0] != '\0') {
        // At 150 units the badge is centred on the canvas's top edge, 2.2 + 1.5 = 3.7 metres up
        // and above the 3-metre panel.
        engine::Image* badge = ui::Panel("Badge", *canvas, ui::kCenter, {0.0f, 150.0f}, {110.0f, 110.0f}, def.badgeColor, "circle");
        badge->SetRaycastTarget(false);
        ui::Label("Symbol", badge->transform(), ui::kCenter, {0.0f, 0.0f}, {110.0f, 110.0f}, def.badge, 72);
    }
    return root;
}

// The settings are copied into the builder, but the name and the strings inside them remain plain
// pointers. They must outlive the registration, as literals and the name constants do.
void RegisterGate(const char* name, GateDef def) {
    Prefab::Register(name, [name, def] { return BuildGate(name, def); });
}

void RegisterGates() {
    RegisterGate(kAddGate, {.doorType = DoorType::Add, .value = 10});
    // A subtracting gate stores its amount as a negative number, while a dividing gate stores a
    // positive divisor.
    RegisterGate(kSubtractGate, {.doorType = DoorType::Substract, .value = -4});
    RegisterGate(kMultiplyGate, {.doorType = DoorType::Multiply, .value = 2});
    RegisterGate(kDivideGate, {.doorType = DoorType::Divide, .value = 2});
    RegisterGate(kGoldGate, {.goldDoor = true, .caption = "GOLD", .badge = "$", .badgeColor = {0.95f, 0.70f, 0.10f, 1.0f}});
    RegisterGate(kShieldGate,
                 {.shieldDoor = true, .caption = "SHIELD", .badge = "+", .badgeColor = {0.30f, 0.65f, 1.0f, 1.0f}});
    RegisterGate(kLotteryGate, {.value = 3, .lotteryDoor = true, .badge = "?", .badgeColor = {0.80f, 0.35f, 0.90f, 1.0f}});
    RegisterGate(kGambleGate, {.doorType = DoorType::Multiply, .value = 2, .gambleDoor = true, .badge = "?",
                               .badgeColor = {0.95f, 0.45f, 0.15f, 1.0f}});
    RegisterGate(kIconGate, {.doorType = DoorType::Add, .value = 5, .iconDoor = true});
    RegisterGate(kMovingGate, {.doorType = DoorType::Add, .value = 5, .movingDoor = true});

    Prefab::Register(kFlippingGate, [] {
        GameObject* root = TrackRoot(kFlippingGate);
        root->AddComponent<DiscoDoor>();
        // Both gates occupy the same spot and the second starts inactive, so one of them can be
        // met at a time.
        GameObject* first = BuildGate("Door0", {.doorType = DoorType::Multiply, .value = 2});
        GameObject* second = BuildGate("Door1", {.doorType = DoorType::Divide, .value = 2});
        // Passing false keeps the gate's local placement, so it sits at the holder's origin and
        // follows wherever the holder is put.
        first->transform().SetParent(&root->transform(), false);
        second->transform().SetParent(&root->transform(), false);
        second->SetActive(false);
        return root;
    });

    Prefab::Register(kGateChanger, [] {
        GameObject* root = TrackRoot(kGateChanger);
        GameObject* gate = BuildGate("Door", {.doorType = DoorType::Substract, .value = -6});
        gate->transform().SetParent(&root->transform(), false);
        GameObject* changer = GameObject::Create("Changer", &root->transform());
        changer->SetLayer(layers::kTrack);
        // The run goes towards positive z, so a negative offset puts the changer ahead of the gate
        // on the player's way.
        changer->transform().SetLocalPosition({0.0f, 0.0f, -15.0f});
        auto* script = changer->AddComponent<DoorChanger>();
        // The gate is built first so that its script exists to be linked here; the changer then
        // acts on its own neighbour and needs no search.
        script->doorScript = gate->GetComponent<DoorScript>();
        // The adding gate is registered at the start of RegisterGates, so it can be found by the
        // time this builder runs.
        script->winDoor = Prefab::Find(kAddGate);
        TriggerBox(*changer, {0.0f, 1.0f, 0.0f}, {kLaneWidth, 2.0f, 1.0f});
        Shape("Model", PrimitiveMesh::Sphere, Solid("Changer", {0.30f, 0.90f, 0.45f, 1.0f}), {0.0f, 1.2f, 0.0f},
              Vector3(0.8f), &changer->transform());
        return root;
    });
}

// A part spinning about its local up axis, as a child of `parent`.
ObstacleRotateScript* Spinner(const char* name, PrimitiveMesh mesh, Vector3 position, Vector3 scale, float speed,
                              Transform& parent) {
    // The part starts out in the shared steel material. The rotation script is returned, not the
    // object, because callers store it in their hazard's script; the object is still reachable
    // through it.
    GameObject* part = Shape(name, mesh, Solid("Steel", kSteel), position, scale, &parent);
    auto* rotate = part->AddComponent<ObstacleRotateScript>();
    rotate->speed = speed;
    return rotate;
}

// A steady stream of short-lived particles (suction, wind) that stays within the space in front of it.
engine::ParticleSystem* Effect(const char* name, Transform& parent, Vector3 position) {
    GameObject* go = GameObject::Create(name, &parent);
    go->transform().SetLocalPosition(position);
    auto* effect = go->AddComponent<engine::ParticleSystem>();
    // Half a second at speed 4 carries a particle 2 units. At 30 a second, about 15 are alive at
    // once.
    effect->main.startLifetime = 0.5f;
    effect->main.startSpeed = 4.0f;
    effect->main.startSize = 0.2f;
    effect->emission.rateOverTimeMultiplier = 30.0f;
    return effect;
}

void RegisterHazards() {
    Prefab::Register(kBarrier, [] {
        GameObject* root = TrackRoot(kBarrier);
        // The right side of the assignment is evaluated first, so the box is on the root before
        // the script is added. The box and the visible wall have the same size and centre.
        root->AddComponent<ObstacleScript>()->col = TriggerBox(*root, {0.0f, 2.0f, 0.0f}, {kLaneWidth, 4.0f, 0.4f});
        Shape("Wall", PrimitiveMesh::Box, Solid("Barrier", {0.85f, 0.30f, 0.20f, 1.0f}), {0.0f, 2.0f, 0.0f},
              {kLaneWidth, 4.0f, 0.4f}, &root->transform());
        return root;
    });

    Prefab::Register(kSawWheel, [] {
        GameObject* root = TrackRoot(kSawWheel);
        // The trigger belongs to the root and not to the wheel, so it stays put while the blade
        // turns. It is 12.6 wide but 1 deep, which limits contact to where the rim reaches
        // farthest across the track.
        auto* saw = root->AddComponent<SawWheelScript>();
        // A flat blade at the track's edge whose rim reaches into the lane at hand height.
        saw->col = TriggerBox(*root, {0.0f, 1.5f, 0.0f}, {12.6f, 3.0f, 1.0f});
        saw->wheelRotate = Spinner("Wheel", PrimitiveMesh::Cylinder, {0.0f, 1.5f, 0.0f}, {12.6f, 0.05f, 12.6f}, 30.0f,
                                   root->transform());
        // Teeth and slots on the blade, so it reads as a saw and its turning shows.
        engine::Material* blade = Solid("SawBlade", kSteel);
        // The material may already have its texture from an earlier saw; the check avoids creating
        // another for each one.
        if (blade->mainTexture() == nullptr) {
            blade->SetMainTexture(engine::Texture2D::Create("SawBlade", 256, 256, Color::white(), "saw"));
        }
        // Replaces the steel given by Spinner, so the saw texture stays off the other parts that
        // use that material.
        saw->wheelRotate->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(blade);
        return root;
    });

    Prefab::Register(kVacuum, [] {
        GameObject* root = TrackRoot(kVacuum);
        GameObject* nozzle = GameObject::Create("Nozzle", &root->transform());
        nozzle->SetLayer(layers::kTrack);
        // The root stays at the placement point while the nozzle stands 4 units to its left.
        // Script, trigger, body and particles all hang from the nozzle, so turning it turns them
        // together.
        nozzle->transform().SetLocalPosition({-4.0f, 0.0f, 0.0f});
        auto* vacuum = nozzle->AddComponent<VacuumScript>();
        // Pulls from in front of its mouth; on the right the nozzle turns round, and the pull with it.
        vacuum->col = TriggerBox(*nozzle, {1.95f, 1.5f, 0.0f}, {2.9f, 3.0f, 1.5f});
        // The trigger begins at x = 0.5, where the body's half width ends, and reaches 3.4.
        // Measured from the root, that is x = -3.5 to -0.6.
        Shape("Body", PrimitiveMesh::Cylinder, Solid("Vacuum", {0.35f, 0.35f, 0.45f, 1.0f}), {0.0f, 1.5f, 0.0f},
              {1.0f, 1.5f, 1.0f}, &nozzle->transform());
        vacuum->particle = &Effect("Suction", nozzle->transform(), {1.0f, 1.5f, 0.0f})->gameObject();
        return root;
    });

    Prefab::Register(kAirFan, [] {
        GameObject* root = TrackRoot(kAirFan);
        auto* fan = root->AddComponent<AirFanScript>();
        // The trigger is on the root, so the pull of the rotor's spin never reaches it: the zone
        // covers the lane at any angle of the blades.
        fan->col = TriggerBox(*root, {0.0f, 1.5f, 0.0f}, {kLaneWidth, 3.0f, 1.0f});
        fan->fanRotate = Spinner("Rotor", PrimitiveMesh::Box, {0.0f, 0.1f, 0.0f}, {2.4f, 0.1f, 0.3f}, 40.0f,
                                 root->transform());
        fan->particle = &Effect("Wind", root->transform(), {0.0f, 0.5f, 0.0f})->gameObject();
        return root;
    });

    Prefab::Register(kStumbleBlock, [] {
        GameObject* root = TrackRoot(kStumbleBlock);
        root->AddComponent<StumbleScript>();
        // Low enough that only feet meet it, never the bills in the hands.
        TriggerBox(*root, {0.0f, 0.25f, 0.0f}, {kLaneWidth, 0.5f, 0.5f});
        // Has the same size as the trigger. Its top is at 0.5, while a character's hand is held at
        // a height of 1.
        Shape("Block", PrimitiveMesh::Box, Solid("Stumble", kWood), {0.0f, 0.25f, 0.0f}, {kLaneWidth, 0.5f, 0.5f},
              &root->transform());
        return root;
    });

    Prefab::Register(kAxe, [] {
        GameObject* pivot = TrackRoot(kAxe);
        // The script goes on a child, so the blade can move relative to a pivot that keeps the
        // position and rotation given by the level.
        GameObject* axe = GameObject::Create("Blade", &pivot->transform());
        axe->SetLayer(layers::kTrack);
        axe->AddComponent<AxeScript>();
        // The handle runs from z = 0 to 4 and the head from 3.8 to 4.6, so they overlap by 0.2 and
        // show no gap. Both are offset from the blade object, which makes them sweep an arc when
        // it turns.
        Shape("Handle", PrimitiveMesh::Box, Solid("AxeHandle", kWood), {0.0f, 3.0f, 2.0f}, {0.2f, 0.2f, 4.0f},
              &axe->transform());
        Shape("Head", PrimitiveMesh::Box, Solid("Steel", kSteel), {0.0f, 3.0f, 4.2f}, {0.1f, 1.2f, 0.8f},
              &axe->transform());
        return pivot;
    });

    Prefab::Register(kSpinningPart, [] {
        GameObject* root = TrackRoot(kSpinningPart);
        // Turns at 10, slower than the saw's 30 and the fan's 40.
        Spinner("Arm", PrimitiveMesh::Box, {0.0f, 1.5f, 0.0f}, {kLaneWidth, 0.2f, 0.2f}, 10.0f, root->transform());
        return root;
    });
}

// Holds a looping rest state and a spring that plays once. There are no parameters or transitions,
// so the spring has to be started by its state name, which must stay in step with whoever plays
// it.
void RegisterJumpPadController() {
    if (engine::AnimatorController::Find(kJumpPadController) != nullptr) return;
    engine::AnimatorController c(kJumpPadController);
    const int base = c.AddLayer("Base");
    engine::AnimatorState idle;
    idle.name = "Idle";
    idle.length = 1.0f;
    idle.loop = true;
    c.AddState(base, idle);
    engine::AnimatorState spring;
    spring.name = "JumpSpring";
    spring.length = 0.5f;
    spring.loop = false;
    c.AddState(base, spring);
    engine::AnimatorController::Register(std::move(c));
}

void RegisterTriggers() {
    Prefab::Register(kShieldPickUp, [] {
        GameObject* root = TrackRoot(kShieldPickUp);
        root->AddComponent<ShieldScript>();
        auto* sphere = root->AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        sphere->center = {0.0f, 1.2f, 0.0f};
        // Slightly larger than the orb, which is 1.2 across, so a pick-up counts just before the
        // meshes touch.
        sphere->radius = 0.8f;
        Shape("Orb", PrimitiveMesh::Sphere, Glass("ShieldPickUp", {0.45f, 0.80f, 1.0f, 0.6f}), {0.0f, 1.2f, 0.0f},
              Vector3(1.2f), &root->transform());
        return root;
    });

    Prefab::Register(kJumpPad, [] {
        GameObject* root = TrackRoot(kJumpPad);
        auto* pad = root->AddComponent<JumpTrigger>();
        pad->animator = root->AddComponent<engine::Animator>();
        // The controller is registered before the prefabs, so the lookup finds it when a pad is
        // built.
        pad->animator->SetRuntimeAnimatorController(engine::AnimatorController::Find(kJumpPadController));
        // The trigger is 1 high over a spring only 0.2 high, so a character is noticed without
        // having to touch the plate itself.
        TriggerBox(*root, {0.0f, 0.5f, 0.0f}, {kLaneWidth, 1.0f, 1.5f});
        Shape("Spring", PrimitiveMesh::Box, Solid("JumpPad", {0.95f, 0.55f, 0.15f, 1.0f}), {0.0f, 0.1f, 0.0f},
              {kLaneWidth, 0.2f, 1.5f}, &root->transform());
        return root;
    });

    Prefab::Register(kBank, [] {
        GameObject* root = TrackRoot(kBank);
        root->AddComponent<BankScript>();
        TriggerBox(*root, {0.0f, 1.5f, 0.0f}, {kLaneWidth, 3.0f, 1.0f});
        // The vault occupies z = 0.5 to 0.7, right behind the trigger's far face at 0.5, so a
        // character coming up the track crosses the trigger before reaching the wall.
        Shape("Vault", PrimitiveMesh::Box, Solid("Bank", {0.25f, 0.60f, 0.35f, 1.0f}), {0.0f, 1.5f, 0.6f},
              {kLaneWidth, 3.0f, 0.2f}, &root->transform());
        return root;
    });

    Prefab::Register(kTutorialTrigger, [] {
        GameObject* root = TrackRoot(kTutorialTrigger);
        // This prefab has no mesh, so the trigger leaves nothing to see on the track.
        root->AddComponent<MechanicTutorialScript>();
        // Across the whole track: whoever gets there first shows it.
        TriggerBox(*root, {0.0f, 1.5f, 0.0f}, {12.0f, 3.0f, 0.5f});
        return root;
    });

    Prefab::Register(kFinishLine, [] {
        GameObject* root = TrackRoot(kFinishLine);
        root->AddComponent<FinishLine>();
        // Half the thickness is 0.01, so the line rests on y = 0 with its top at 0.02, just clear
        // of the ground's surface.
        Shape("Line", PrimitiveMesh::Box, Solid("FinishLine", Color::white()), {0.0f, 0.01f, 0.0f},
              {12.0f, 0.02f, 1.0f}, &root->transform());
        return root;
    });

    Prefab::Register(kFinishDecoration, [] {
        GameObject* root = TrackRoot(kFinishDecoration);
        root->AddComponent<FinalItem>();
        // One model per item the player can have bought; FinalItem shows the one bought.
        constexpr PrimitiveMesh kModels[] = {PrimitiveMesh::Box, PrimitiveMesh::Sphere, PrimitiveMesh::Cylinder,
                                             PrimitiveMesh::Capsule};
        // The count matches the table above, so a new model needs both changed. The index is also
        // the number in the name: "Item0" is the box and "Item3" the capsule.
        for (int i = 0; i < 4; ++i) {
            GameObject* item = Shape(("Item" + std::to_string(i)).c_str(), kModels[i],
                                     Solid("FinishItem", {0.95f, 0.75f, 0.30f, 1.0f}), {0.0f, 1.5f, 0.0f}, Vector3(2.0f),
                                     &root->transform());
            // All models share one position and start hidden, so nothing shows until one is
            // chosen.
            item->SetActive(false);
        }
        return root;
    });

    Prefab::Register(kShieldImpact, [] {
        // Created without TrackRoot, so the effect stays off the track layer; it has no collider
        // either and is purely visual.
        GameObject* root = GameObject::Create(kShieldImpact);
        root->AddComponent<engine::ParticleSystem>();
        return root;
    });

    Prefab::Register(kDoorChangeEffect, [] {
        GameObject* root = GameObject::Create(kDoorChangeEffect);
        root->AddComponent<engine::ParticleSystem>();
        return root;
    });
}

// These strings are the keys that level files use for field overrides, as in {"DoorScript":
// {"value": 3}}. Changing one breaks the levels that mention it, even if the class keeps its name.
void RegisterTrackTypes() {
    engine::RegisterType<DoorScript>("DoorScript");
    engine::RegisterType<DoorChanger>("DoorChanger");
    engine::RegisterType<DiscoDoor>("DiscoDoor");
    engine::RegisterType<ObstacleScript>("ObstacleScript");
    engine::RegisterType<SawWheelScript>("SawWheelScript");
    engine::RegisterType<VacuumScript>("VacuumScript");
    engine::RegisterType<StumbleScript>("StumbleScript");
    engine::RegisterType<AxeScript>("AxeScript");
    engine::RegisterType<ObstacleRotateScript>("ObstacleRotateScript");
}

}  // namespace

void RegisterTrackPrefabs() {
    // Runs on each call, ahead of the check that guards the prefabs, so the types are registered
    // even when the prefabs already exist.
    RegisterTrackTypes();
    RegisterJumpPadController();
    // The adding gate is the first prefab registered below and stands for the whole set: once it
    // is found, gates, hazards and triggers are all skipped.
    if (Prefab::Find(kAddGate) != nullptr) return;
    RegisterGates();
    RegisterHazards();
    RegisterTriggers();
}

}  // namespace content::run
