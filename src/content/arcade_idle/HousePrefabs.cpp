/*
 * Describes the houses as tables of primitives and registers a prefab recipe for each, plus one
 * for an empty plot. When a house recipe runs, it lays the ground, builds three side areas and a
 * main one, then adds a money pile and a spawn point. BuildArea loads the item's asset, makes the
 * floor trigger and its signs, and has BuildItemModel create the model that the area points to.
 * Materials come from the shared cache by name, so instances of the same house use the same ones.
 * The order of the table is also the order of play.
 */
#include "content/arcade_idle/HousePrefabs.h"

#include <array>
#include <string>

#include <fmt/format.h>

#include "arcade_idle/areas/ArcadeIdleItem.h"
#include "arcade_idle/areas/ArcadeIdleItemArea.h"
#include "arcade_idle/houses/ArcadeIdleHouse.h"
#include "arcade_idle/houses/ArcadeIdleHouseBehaviour.h"
#include "arcade_idle/houses/ArcadeIdleHouseItem.h"
#include "arcade_idle/piles/ArcadeIdleMoneyPile.h"
#include "arcade_idle/piles/ArcadeIdleSpawnPoint.h"
#include "content/ContentShapes.h"
#include "content/ContentUi.h"
#include "content/GameLayers.h"
#include "platform/core/Prefab.h"
#include "platform/data/Reflect.h"
#include "platform/data/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/Shader.h"
#include "platform/ui/Canvas.h"

namespace {

using engine::PrimitiveMesh;
namespace ui = content::ui;

// One item model: a single primitive (the renderer the fill cuts) of the given size.
struct ModelShape {
    const char* key;
    PrimitiveMesh mesh;
    Vector3 size;
};

// One row of the house table. The side items are matched by index with kSideAreas, so the two
// arrays must keep the same length.
struct HouseShape {
    const char* key;
    Color ground;
    std::array<ModelShape, 3> sideItems;
    ModelShape mainItem;
};

// Keys match the item assets of Resources/Houses/<House>/.
const std::array<HouseShape, kHouseCount> kHouses{{
    {"House1", {0.55f, 0.78f, 0.45f},
     {{{"Fence", PrimitiveMesh::Box, {3.0f, 1.0f, 0.3f}},
       {"Bench", PrimitiveMesh::Box, {2.2f, 0.7f, 0.8f}},
       {"Tree", PrimitiveMesh::Sphere, {2.0f, 2.6f, 2.0f}}}},
     {"Cabin", PrimitiveMesh::Box, {5.0f, 3.5f, 4.0f}}},
    {"House2", {0.60f, 0.80f, 0.48f},
     {{{"Mailbox", PrimitiveMesh::Box, {0.6f, 1.3f, 0.6f}},
       {"Swing", PrimitiveMesh::Box, {2.4f, 2.2f, 0.4f}},
       {"Fountain", PrimitiveMesh::Cylinder, {2.4f, 1.0f, 2.4f}}}},
     {"Cottage", PrimitiveMesh::Box, {5.5f, 3.8f, 4.5f}}},
    {"House3", {0.52f, 0.75f, 0.50f},
     {{{"Lamp", PrimitiveMesh::Cylinder, {0.4f, 2.4f, 0.4f}},
       {"Shed", PrimitiveMesh::Box, {2.4f, 2.0f, 2.0f}},
       {"Pool", PrimitiveMesh::Box, {3.0f, 0.3f, 2.4f}}}},
     {"Bungalow", PrimitiveMesh::Box, {6.0f, 3.2f, 4.8f}}},
    {"House4", {0.58f, 0.74f, 0.55f},
     {{{"Grill", PrimitiveMesh::Box, {1.2f, 1.1f, 0.7f}},
       {"Hedge", PrimitiveMesh::Box, {3.0f, 1.2f, 0.9f}},
       {"Statue", PrimitiveMesh::Capsule, {0.9f, 2.4f, 0.9f}}}},
     {"Townhouse", PrimitiveMesh::Box, {5.0f, 5.0f, 4.5f}}},
    {"House5", {0.62f, 0.82f, 0.52f},
     {{{"Palm", PrimitiveMesh::Cylinder, {0.5f, 3.2f, 0.5f}},
       {"Gazebo", PrimitiveMesh::Cylinder, {2.6f, 2.4f, 2.6f}},
       {"Car", PrimitiveMesh::Box, {2.8f, 1.1f, 1.4f}}}},
     {"Villa", PrimitiveMesh::Box, {6.5f, 4.2f, 5.0f}}},
    {"House6", {0.50f, 0.72f, 0.47f},
     {{{"Gate", PrimitiveMesh::Box, {3.0f, 2.4f, 0.3f}},
       {"Garage", PrimitiveMesh::Box, {2.8f, 2.2f, 2.6f}},
       {"Helipad", PrimitiveMesh::Cylinder, {3.0f, 0.2f, 3.0f}}}},
     {"Mansion", PrimitiveMesh::Box, {7.0f, 5.5f, 5.0f}}},
}};

// Where things stand in a house, relative to its root (2 units past the
// finish line). Areas lie 4 to 6 units in front of their models and more than
// five apart, so the walker's 2.5 unit check never reaches two at once.
constexpr std::array<Vector3, 3> kSideAreas{{{-7.0f, 0.0f, 5.0f}, {7.0f, 0.0f, 5.0f}, {-7.0f, 0.0f, 13.0f}}};
// Distance from an area to its model along z. A side area at z 5 has its model at 9, and the main
// area at 11 has its model at 17.5. The deepest main model is 5 units, so it ends at 20, inside
// the ground's far edge at 22.
constexpr float kSideModelDepth = 4.0f;
constexpr Vector3 kMainArea{0.0f, 0.0f, 11.0f};
constexpr float kMainModelDepth = 6.5f;
// Takes the corner the three side areas leave free. Its nearest neighbour is the main area, 7
// across and 2 along, about 7.3 units away.
constexpr Vector3 kMoneyPile{7.0f, 0.0f, 13.0f};
constexpr Vector3 kSpawnPoint{0.0f, 0.0f, 3.0f};
constexpr float kAreaSize = 3.0f;
// World-space canvases: a hundredth of a unit per canvas unit.
constexpr float kCanvasScale = 0.01f;
// 3 / 0.01 = 300 canvas units, which the canvas scale brings back to 3 world units.
constexpr float kFramePixels = kAreaSize / kCanvasScale;

constexpr int kCutoffHeight = engine::Shader::PropertyToID("_CutoffHeight");

Color Lighter(Color c, float k) { return {c.r + (1.0f - c.r) * k, c.g + (1.0f - c.g) * k, c.b + (1.0f - c.b) * k, c.a}; }

Color SpriteColor(const engine::Sprite* sprite, Color fallback) { return sprite != nullptr ? sprite->color : fallback; }

// A canvas lying on the floor of `parent`, kAreaSize wide.
Transform& FloorCanvas(Transform& parent) {
    GameObject* go = GameObject::Create("FloorCanvas", &parent);
    go->SetLayer(5);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({kFramePixels, kFramePixels});
    go->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
    // Lifted slightly because the top of the ground is at y 0; at the same height the two surfaces
    // would flicker.
    rect->SetLocalPosition({0.0f, 0.02f, 0.0f});
    rect->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    rect->SetLocalScale(Vector3(kCanvasScale));
    return *rect;
}

// A floor trigger the walker's overlap test finds.
engine::BoxCollider* FloorTrigger(GameObject& root) {
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // With a height of 0.5 this centre puts the box's underside on the floor, so it reaches from y
    // 0 to 0.5.
    box->center = {0.0f, 0.25f, 0.0f};
    box->size = {kAreaSize, 0.5f, kAreaSize};
    return box;
}

// A round badge in the upper part of the frame. At 80 above the centre and 110 high it covers 25
// to 135, above the money texts, whose boxes end at 20, and inside the frame's half height of 150.
// An area's signs all share this spot, so they are meant to be shown one at a time.
GameObject* Sign(std::string_view name, Transform& frame, std::string_view caption, Color color, bool shown) {
    engine::Image* badge = ui::Panel(name, frame, ui::kCenter, {0.0f, 80.0f}, {110.0f, 110.0f}, color, "circle");
    badge->SetRaycastTarget(false);
    ui::Label("Caption", badge->transform(), ui::kCenter, {0.0f, 0.0f}, {110.0f, 110.0f}, caption, 44)
        ->SetRaycastTarget(false);
    badge->gameObject().SetActive(shown);
    return &badge->gameObject();
}

// The item model: the fill-cut base on `model`'s node, a dark silhouette inside
// it and the upgraded model beside it (hidden).
ArcadeIdleItem* BuildItemModel(Transform& areaRoot, const ModelShape& shape, Vector3 localPosition,
                               const ArcadeIdleHouseItem* item, const std::string& path, engine::Material*& defaultMat) {
    // A missing item asset or sprite falls back to grey, so the model is built either way.
    const Color color = SpriteColor(item != nullptr ? item->itemSprite : nullptr, {0.8f, 0.8f, 0.8f});
    const Color upgradedColor = SpriteColor(item != nullptr ? item->upgradedItemSprite : nullptr, Lighter(color, 0.4f));
    const engine::Bounds bounds = engine::Mesh::Primitive(shape.mesh).bounds;

    defaultMat = content::ColorMaterial(path + "/Default", color);
    engine::Material* fill = content::ColorMaterial(path + "/Fill", color);
    // The material outlives the house through the cache, so a house built again would otherwise
    // start with the cut where the last one left it. The height is in the mesh's own unscaled
    // space, as are offset and FullHeight below.
    fill->SetFloat(kCutoffHeight, bounds.min().y);
    const bool rewarded = item != nullptr && item->itemType == HouseItemType::Rewarded;

    // Raises the centre by half the height so that the model stands on the floor: a Cabin 3.5 high
    // is centred at 1.75.
    const Vector3 at = localPosition + Vector3(0.0f, shape.size.y * 0.5f, 0.0f);
    // A rewarded item is not paid in: it shows whole, with its normal material.
    GameObject* model = content::Shape("Item", shape.mesh, rewarded ? defaultMat : fill, at, shape.size, &areaRoot);
    auto* itemModel = model->AddComponent<ArcadeIdleItem>();
    // Set for rewarded items too, although their renderer starts with the default material.
    itemModel->itemMat = fill;
    itemModel->offset = bounds.min().y;
    GameObject* top = GameObject::Create("FullHeight", &model->transform());
    // A child of the scaled model, so the mesh's unscaled top lands on the visible top whatever
    // the item's size.
    top->transform().SetLocalPosition({0.0f, bounds.max().y, 0.0f});
    itemModel->itemHeightT = &top->transform();
    // At 0.98 of the model's size the dark faces lie just inside the outer ones, so the two do not
    // coincide and flicker.
    itemModel->itemDark = content::Shape("Dark", shape.mesh, content::ColorMaterial("HouseItemDark", {0.18f, 0.18f, 0.22f}),
                                         Vector3(0.0f), Vector3(0.98f), &model->transform());

    // Hangs on the area's root rather than on the model, so it can be shown while the model is
    // hidden and does not inherit the model's scale.
    GameObject* upgraded = GameObject::Create("ItemUpgraded", &areaRoot);
    upgraded->transform().SetLocalPosition(at);
    content::Shape("Base", shape.mesh, content::ColorMaterial(path + "/Upgraded", upgradedColor), Vector3(0.0f),
                   shape.size * 1.1f, &upgraded->transform());
    // The base, enlarged by 1.1, reaches 0.55 of the item's height above its centre. The star's
    // centre is 0.35 higher and its radius 0.3, which leaves a gap of 0.05. For a Fence 1 high
    // that is a top at 0.55 and a star from 0.60 to 1.20.
    content::Shape("Star", PrimitiveMesh::Sphere, content::ColorMaterial("HouseItemGold", {1.0f, 0.82f, 0.25f}),
                   {0.0f, shape.size.y * 0.55f + 0.35f, 0.0f}, Vector3(0.6f), &upgraded->transform());
    upgraded->SetActive(false);
    itemModel->itemUpgraded = upgraded;
    return itemModel;
}

GameObject* BuildArea(Transform& house, const std::string& houseKey, const ModelShape& shape, Vector3 areaPosition,
                      float modelDepth, bool isMain) {
    // For the first house's fence this gives "Houses/House1/Fence". The item may come back null;
    // the area then holds a null houseItem and the model its fallback colours.
    const std::string path = fmt::format("Houses/{}/{}", houseKey, shape.key);
    auto* item = engine::Resources::Load<ArcadeIdleHouseItem>(path);

    GameObject* root = GameObject::Create(fmt::format("{}Area", shape.key), &house);
    root->SetLayer(content::layers::kArea);
    root->transform().SetLocalPosition(areaPosition);
    auto* area = root->AddComponent<ArcadeIdleItemArea>();
    area->areaCol = FloorTrigger(*root);
    area->houseItem = item;
    area->main = isMain;

    Transform& canvas = FloorCanvas(root->transform());
    engine::Image* frame = ui::Panel("Frame", canvas, ui::kCenter, {0.0f, 0.0f}, {kFramePixels, kFramePixels},
                                     kAreaDefaultColor);
    frame->SetRaycastTarget(false);
    area->frameImage = frame;
    Transform& f = frame->transform();
    // Empty until the area's first frame: a rewarded area shows only its sign.
    area->spentMoneyText = ui::Label("Spent", f, ui::kCenter, {0.0f, -20.0f}, {280.0f, 80.0f}, "", 64, {0.1f, 0.1f, 0.1f});
    area->targetMoneyText = ui::Label("Target", f, ui::kCenter, {0.0f, -95.0f}, {280.0f, 60.0f}, "", 44, {0.3f, 0.3f, 0.3f});
    // Of the four signs only "Default" starts visible.
    area->lockedAreaUI = Sign("Locked", f, "LOCK", {0.35f, 0.35f, 0.40f}, false);
    area->rewardedUI = Sign("Rewarded", f, "AD", {0.90f, 0.25f, 0.30f}, false);
    area->defaultUI = Sign("Default", f, "$", {0.25f, 0.70f, 0.35f}, true);
    area->upgradeUI = Sign("Upgrade", f, "UP", {0.95f, 0.65f, 0.20f}, false);

    // Filled in by BuildItemModel through its reference parameter, and needed by the area as well
    // as by the model.
    engine::Material* defaultMat = nullptr;
    ArcadeIdleItem* model = BuildItemModel(root->transform(), shape, {0.0f, 0.0f, modelDepth}, item,
                                           fmt::format("{}/{}", houseKey, shape.key), defaultMat);
    // Points at the fill model; the upgraded one is reached through that model's ArcadeIdleItem.
    area->itemT = &model->transform();
    area->defaultMat = defaultMat;
    return root;
}

GameObject* BuildMoneyPile(Transform& house) {
    GameObject* root = GameObject::Create("MoneyPile", &house);
    root->SetLayer(content::layers::kArea);
    root->transform().SetLocalPosition(kMoneyPile);
    auto* pile = root->AddComponent<ArcadeIdleMoneyPile>();
    pile->areaCol = FloorTrigger(*root);
    engine::Material* bills = content::ColorMaterial("MoneyPileBills", {0.35f, 0.72f, 0.38f});
    // Stacks four bundles centred at 0.15, 0.45, 0.75 and 1.05. Each is 0.28 high with a step of
    // 0.3, so a gap of 0.02 separates them.
    for (int i = 0; i < 4; ++i) {
        const float y = 0.15f + 0.3f * static_cast<float>(i);
        content::Shape("Bills", PrimitiveMesh::Box, bills, {0.0f, y, 0.0f}, {1.4f, 0.28f, 0.7f}, &root->transform());
    }
    Transform& canvas = FloorCanvas(root->transform());
    engine::Image* frame = ui::Panel("Frame", canvas, ui::kCenter, {0.0f, 0.0f}, {kFramePixels, kFramePixels},
                                     kAreaDefaultColor);
    frame->SetRaycastTarget(false);
    // Unlike the same sign on an item area, this one is visible from the start.
    Sign("Rewarded", frame->transform(), "AD", {0.90f, 0.25f, 0.30f}, true);
    pile->frameImage = frame;
    return root;
}

void Ground(Transform& house, Color color) {
    // The colour is part of the material's name. With one fixed name every house would get the
    // ground colour of whichever was built first. The slab's top is at y 0 and it runs from z 0 to
    // 22.
    content::Shape("Ground", PrimitiveMesh::Box, content::ColorMaterial(fmt::format("HouseGround{}", color.ToHex()), color),
                   {0.0f, -0.05f, 11.0f}, {24.0f, 0.1f, 22.0f}, &house);
    // The walker's body stands on it.
    GameObject* floor = GameObject::Create("Floor", &house);
    auto* box = floor->AddComponent<engine::BoxCollider>();
    // The collider is thicker than the visible slab but ends at the same top, y 0, and covers the
    // same area. Change both together, or the walker will float, sink or run off the visible
    // ground.
    box->center = {0.0f, -0.1f, 11.0f};
    box->size = {24.0f, 0.2f, 22.0f};
}

void RegisterHouse(const HouseShape& shape) {
    // The recipe runs when a house is built, not here, and it holds the row by reference. The row
    // must therefore outlive the registration, as those of the static kHouses table do; a
    // temporary would dangle.
    engine::Prefab::Register(fmt::format("House/{}", shape.key), [&shape] {
        GameObject* root = GameObject::Create(shape.key);
        root->AddComponent<ArcadeIdleHouseBehaviour>();
        Transform& house = root->transform();
        Ground(house, shape.ground);
        for (std::size_t i = 0; i < shape.sideItems.size(); ++i) {
            BuildArea(house, shape.key, shape.sideItems[i], kSideAreas[i], kSideModelDepth, false);
        }
        BuildArea(house, shape.key, shape.mainItem, kMainArea, kMainModelDepth, true);
        BuildMoneyPile(house);
        GameObject* spawn = GameObject::Create("SpawnPoint", &house);
        spawn->transform().SetLocalPosition(kSpawnPoint);
        spawn->AddComponent<ArcadeIdleSpawnPoint>();
        return root;
    });
}

void RegisterEmptyPlot() {
    // Only ground and a sign: there is no house behaviour, item area, money pile or spawn point to
    // be found in this prefab.
    engine::Prefab::Register(std::string(kEmptyHousePrefab), [] {
        GameObject* root = GameObject::Create("EmptyPlot");
        Ground(root->transform(), {0.60f, 0.62f, 0.55f});
        content::Shape("Sign", PrimitiveMesh::Box, content::ColorMaterial("EmptyPlotSign", {0.55f, 0.38f, 0.24f}),
                       {0.0f, 1.0f, 8.0f}, {3.0f, 2.0f, 0.2f}, &root->transform());
        return root;
    });
}

}  // namespace

void RegisterHouseAssetTypes() {
    engine::RegisterType<ArcadeIdleHouse>("ArcadeIdleHouse");
    engine::RegisterType<ArcadeIdleHouseItem>("ArcadeIdleHouseItem");
}

void RegisterHousePrefabs() {
    RegisterHouseAssetTypes();
    // The empty plot is registered last, so finding it means the houses are registered too. Keep
    // it last, or an interrupted registration could pass for a complete one.
    if (engine::Prefab::Find(kEmptyHousePrefab) != nullptr) return;
    for (const HouseShape& house : kHouses) RegisterHouse(house);
    RegisterEmptyPlot();
}

std::vector<ArcadeIdleHouse*> LoadHousesInPlayOrder() {
    std::vector<ArcadeIdleHouse*> houses;
    for (const HouseShape& house : kHouses) {
        // A house whose asset does not load is skipped and the later ones move up, so an index
        // into this list need not match one into kHouses.
        if (auto* loaded = engine::Resources::Load<ArcadeIdleHouse>(fmt::format("Houses/{}", house.key))) {
            houses.push_back(loaded);
        }
    }
    return houses;
}
