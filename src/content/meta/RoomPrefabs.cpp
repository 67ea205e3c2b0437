/*
 * Turns one table of room layouts into registered prefabs: a base with floor and walls for each
 * room, and three variants for each piece of furniture. Names follow the table's keys, such as
 * "Room/LivingRoom/Base" and "Room/LivingRoom/Sofa/0". The builders run when a prefab is
 * instantiated, and an item's builder looks up its LevelEndRoomItem only then. Variants of an item
 * share shape and position and differ in colour, which comes from the item's sprites.
 */
#include "content/meta/RoomPrefabs.h"

#include <array>
#include <string>

#include <fmt/format.h>

#include "content/ContentShapes.h"
#include "content/GameLayers.h"
#include "meta/rooms/LevelEndRoomItem.h"
#include "meta/rooms/RoomBehaviour.h"
#include "meta/rooms/RoomItem.h"
#include "platform/core/Prefab.h"
#include "platform/data/Resources.h"
#include "platform/physics/BoxCollider.h"

namespace {

using engine::PrimitiveMesh;
using Mat = engine::Material*;

// Selects the geometry, not the item: the bedroom's "Carpet" reuses Rug. A new kind needs its own
// case in BuildFurniture, or it ends up with no parts and a unit collider.
enum class Furniture {
    Sofa, Lamp, Table, Rug, Plant, Bed, Wardrobe, Nightstand, Mirror, Fridge, Stove, Counter, Stool, Clock
};

// The key names the object and is part of both the prefab name and the resource path, so renaming
// it means renaming the resource too. It has to point to a string that outlives registration, as
// the literals below do.
struct ItemLayout {
    const char* key;
    Furniture kind;
    Vector3 position;  // in the room base, which is 10 wide and 8 deep
};

// The item count is fixed at five. A room listing fewer would leave entries with a null key, which
// registration would then try to format.
struct RoomLayout {
    const char* key;
    Color floor;
    Color wall;
    std::array<ItemLayout, 5> items;
};

// Positions are measured from the centre of the floor, with the back wall towards positive z.
// Items stand at y 0 except the clock, which hangs at 2.8 just in front of the wall face at z 4.
const std::array<RoomLayout, 3> kRooms{{
    {"LivingRoom", {0.80f, 0.66f, 0.50f}, {0.93f, 0.88f, 0.80f},
     {{{"Sofa", Furniture::Sofa, {0.0f, 0.0f, 2.6f}},
       {"Lamp", Furniture::Lamp, {-3.6f, 0.0f, 2.8f}},
       {"Table", Furniture::Table, {0.0f, 0.0f, 0.4f}},
       {"Rug", Furniture::Rug, {0.0f, 0.0f, 0.6f}},
       {"Plant", Furniture::Plant, {3.6f, 0.0f, 2.8f}}}}},
    {"Bedroom", {0.62f, 0.50f, 0.42f}, {0.80f, 0.86f, 0.95f},
     {{{"Bed", Furniture::Bed, {0.0f, 0.0f, 2.0f}},
       {"Wardrobe", Furniture::Wardrobe, {-3.6f, 0.0f, 3.0f}},
       {"Nightstand", Furniture::Nightstand, {2.0f, 0.0f, 3.2f}},
       {"Mirror", Furniture::Mirror, {3.8f, 0.0f, 3.6f}},
       {"Carpet", Furniture::Rug, {0.0f, 0.0f, -0.6f}}}}},
    {"Kitchen", {0.85f, 0.85f, 0.82f}, {0.96f, 0.90f, 0.70f},
     {{{"Fridge", Furniture::Fridge, {-3.8f, 0.0f, 3.0f}},
       {"Stove", Furniture::Stove, {-1.2f, 0.0f, 3.2f}},
       {"Counter", Furniture::Counter, {1.6f, 0.0f, 3.2f}},
       {"Stool", Furniture::Stool, {1.6f, 0.0f, 1.4f}},
       {"Clock", Furniture::Clock, {0.2f, 2.8f, 3.9f}}}}},
}};

// Position and scale are relative to the furniture's root, so a model is built around its own
// origin and placed in the room by moving the root.
void Part(GameObject& root, PrimitiveMesh mesh, Mat mat, Vector3 position, Vector3 scale) {
    content::Shape("Part", mesh, mat, position, scale, &root.transform());
}

// The model of one piece of furniture in `main`, with neutral details; its
// collider box is what a tap hits. Returns the collider's size.
Vector3 BuildFurniture(GameObject& root, Furniture kind, Mat main) {
    Mat wood = content::ColorMaterial("RoomWood", {0.55f, 0.38f, 0.24f});
    Mat metal = content::ColorMaterial("RoomMetal", {0.75f, 0.77f, 0.80f});
    Mat leaf = content::ColorMaterial("RoomLeaf", {0.27f, 0.62f, 0.32f});
    Mat dark = content::ColorMaterial("RoomDark", {0.15f, 0.15f, 0.18f});
    switch (kind) {
        case Furniture::Sofa:
            // Backs point to positive z, towards the back wall, and front details to negative z.
            // This applies to the other kinds as well: the wardrobe's door line sits at -0.41
            // because the body's front face is at -0.4.
            Part(root, PrimitiveMesh::Box, main, {0.0f, 0.35f, 0.0f}, {3.0f, 0.5f, 1.1f});
            Part(root, PrimitiveMesh::Box, main, {0.0f, 0.9f, 0.45f}, {3.0f, 0.7f, 0.25f});
            Part(root, PrimitiveMesh::Box, main, {-1.4f, 0.6f, 0.0f}, {0.25f, 0.6f, 1.1f});
            Part(root, PrimitiveMesh::Box, main, {1.4f, 0.6f, 0.0f}, {0.25f, 0.6f, 1.1f});
            return {3.0f, 1.3f, 1.1f};
        case Furniture::Lamp:
            Part(root, PrimitiveMesh::Cylinder, metal, {0.0f, 0.05f, 0.0f}, {0.5f, 0.05f, 0.5f});
            Part(root, PrimitiveMesh::Cylinder, metal, {0.0f, 1.0f, 0.0f}, {0.08f, 1.0f, 0.08f});
            // A cylinder is two units tall at scale 1, so its y scale is half its height. The pole
            // runs from 0 to 2, and this shade, centred at 2.1 with 0.3, ends at 2.4, the height
            // returned for the collider.
            Part(root, PrimitiveMesh::Cylinder, main, {0.0f, 2.1f, 0.0f}, {0.7f, 0.3f, 0.7f});
            return {0.7f, 2.4f, 0.7f};
        case Furniture::Table:
            Part(root, PrimitiveMesh::Box, main, {0.0f, 0.5f, 0.0f}, {1.6f, 0.1f, 0.9f});
            for (float x : {-0.7f, 0.7f}) {
                for (float z : {-0.35f, 0.35f}) Part(root, PrimitiveMesh::Box, wood, {x, 0.22f, z}, {0.1f, 0.45f, 0.1f});
            }
            return {1.6f, 0.6f, 0.9f};
        case Furniture::Rug:
            Part(root, PrimitiveMesh::Box, main, {0.0f, 0.01f, 0.0f}, {4.0f, 0.02f, 2.6f});
            // The returned box is a little taller than the 0.02 thick mesh.
            return {4.0f, 0.05f, 2.6f};
        case Furniture::Plant:
            Part(root, PrimitiveMesh::Cylinder, main, {0.0f, 0.3f, 0.0f}, {0.6f, 0.3f, 0.6f});
            Part(root, PrimitiveMesh::Sphere, leaf, {0.0f, 1.1f, 0.0f}, {1.0f, 1.2f, 1.0f});
            return {1.0f, 1.8f, 1.0f};
        case Furniture::Bed:
            Part(root, PrimitiveMesh::Box, wood, {0.0f, 0.25f, 0.0f}, {2.2f, 0.5f, 3.0f});
            Part(root, PrimitiveMesh::Box, main, {0.0f, 0.6f, -0.2f}, {2.1f, 0.25f, 2.5f});
            Part(root, PrimitiveMesh::Box, wood, {0.0f, 0.8f, 1.45f}, {2.2f, 1.1f, 0.12f});
            Part(root, PrimitiveMesh::Box, metal, {0.0f, 0.8f, 1.1f}, {1.6f, 0.2f, 0.4f});
            return {2.2f, 1.4f, 3.0f};
        case Furniture::Wardrobe:
            Part(root, PrimitiveMesh::Box, main, {0.0f, 1.3f, 0.0f}, {1.6f, 2.6f, 0.8f});
            Part(root, PrimitiveMesh::Box, dark, {0.0f, 1.3f, -0.41f}, {0.04f, 2.4f, 0.02f});
            return {1.6f, 2.6f, 0.8f};
        case Furniture::Nightstand:
            Part(root, PrimitiveMesh::Box, main, {0.0f, 0.35f, 0.0f}, {0.7f, 0.7f, 0.6f});
            Part(root, PrimitiveMesh::Sphere, metal, {0.0f, 0.85f, 0.0f}, {0.3f, 0.3f, 0.3f});
            return {0.7f, 1.0f, 0.6f};
        case Furniture::Mirror:
            Part(root, PrimitiveMesh::Box, main, {0.0f, 1.2f, 0.0f}, {0.9f, 1.9f, 0.1f});
            Part(root, PrimitiveMesh::Box, metal, {0.0f, 1.2f, -0.06f}, {0.7f, 1.7f, 0.02f});
            return {0.9f, 2.2f, 0.2f};
        case Furniture::Fridge:
            Part(root, PrimitiveMesh::Box, main, {0.0f, 1.1f, 0.0f}, {1.1f, 2.2f, 0.9f});
            Part(root, PrimitiveMesh::Box, dark, {0.4f, 1.3f, -0.46f}, {0.06f, 0.6f, 0.04f});
            return {1.1f, 2.2f, 0.9f};
        case Furniture::Stove:
            Part(root, PrimitiveMesh::Box, main, {0.0f, 0.5f, 0.0f}, {1.2f, 1.0f, 0.9f});
            // The plates are centred at 1.01 so that they rise just above the stove's top at 1.0
            // instead of lying in the same plane.
            for (float x : {-0.3f, 0.3f}) Part(root, PrimitiveMesh::Cylinder, dark, {x, 1.01f, 0.0f}, {0.35f, 0.01f, 0.35f});
            return {1.2f, 1.1f, 0.9f};
        case Furniture::Counter:
            Part(root, PrimitiveMesh::Box, main, {0.0f, 0.5f, 0.0f}, {2.8f, 1.0f, 0.9f});
            // The worktop overhangs the body by 0.05 on each side, so the returned size follows
            // the worktop.
            Part(root, PrimitiveMesh::Box, wood, {0.0f, 1.03f, 0.0f}, {2.9f, 0.06f, 1.0f});
            return {2.9f, 1.1f, 1.0f};
        case Furniture::Stool:
            Part(root, PrimitiveMesh::Cylinder, metal, {0.0f, 0.45f, 0.0f}, {0.1f, 0.45f, 0.1f});
            Part(root, PrimitiveMesh::Cylinder, main, {0.0f, 0.95f, 0.0f}, {0.6f, 0.08f, 0.6f});
            return {0.6f, 1.1f, 0.6f};
        case Furniture::Clock:
            Part(root, PrimitiveMesh::Cylinder, main, {0.0f, 0.0f, 0.0f},
                 {0.8f, 0.05f, 0.8f});
            // Tips the disc so that its flat face looks into the room. Child 0 is the disc only
            // because it is the first part added to a new root; a part added before it would be
            // turned instead.
            root.transform().GetChild(0)->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
            Part(root, PrimitiveMesh::Box, dark, {0.0f, 0.15f, -0.06f}, {0.05f, 0.3f, 0.02f});
            return {0.8f, 0.8f, 0.2f};
    }
    // Reached only by a value outside the enum's named kinds, since each case above returns.
    return {1.0f, 1.0f, 1.0f};
}

void RegisterItemVariant(const RoomLayout& room, const ItemLayout& layout, int variant) {
    const std::string itemPath = fmt::format("Rooms/{}/{}", room.key, layout.key);
    // The builder runs long after this call, so it keeps its own copies of the path, layout and
    // variant.
    engine::Prefab::Register(fmt::format("Room/{}/{}/{}", room.key, layout.key, variant), [itemPath, layout, variant] {
        auto* item = engine::Resources::Load<LevelEndRoomItem>(itemPath);
        GameObject* root = GameObject::Create(layout.key);
        root->SetLayer(content::layers::kItem);
        root->transform().SetLocalPosition(layout.position);
        // A missing item, or one with fewer sprites than variants, falls back to white instead of
        // reading past the end of the list.
        const Color color = item != nullptr && variant < static_cast<int>(item->itemSprites.size())
                                ? item->itemSprites[static_cast<std::size_t>(variant)]->color
                                : Color::white();
        // The variant number is part of the material name, as in "Rooms/LivingRoom/Sofa0", so each
        // variant asks for a material of its own.
        Mat main = content::ColorMaterial(fmt::format("{}{}", itemPath, variant), color);
        const Vector3 size = BuildFurniture(*root, layout.kind, main);
        auto* box = root->AddComponent<engine::BoxCollider>();
        // Raising the centre by half the height makes the box start at the root's origin: the
        // sofa's 1.3 gives a centre of 0.65 and a box from 0 to 1.3.
        box->center = {0.0f, size.y * 0.5f, 0.0f};
        box->size = size;
        // Ties the object to its item data; the reference is null if the resource didn't load.
        root->AddComponent<RoomItem>()->levelEndRoomItem = item;
        return root;
    });
}

void RegisterBase(const RoomLayout& room) {
    // Captures the layout by reference, which holds because kRooms lives as long as the program. A
    // temporary layout must not be passed in here.
    engine::Prefab::Register(fmt::format("Room/{}/Base", room.key), [&room] {
        GameObject* root = GameObject::Create(room.key);
        root->AddComponent<RoomBehaviour>();
        Mat floor = content::ColorMaterial(fmt::format("{}Floor", room.key), room.floor);
        Mat wall = content::ColorMaterial(fmt::format("{}Wall", room.key), room.wall);
        // Each slab is shifted by half its 0.1 thickness, so the inner faces land on round
        // numbers: the floor's top at y 0, the back wall at z 4 and the side wall at x -5. The
        // other two sides stay open.
        content::Shape("Floor", PrimitiveMesh::Box, floor, {0.0f, -0.05f, 0.0f}, {10.0f, 0.1f, 8.0f}, &root->transform());
        content::Shape("BackWall", PrimitiveMesh::Box, wall, {0.0f, 2.0f, 4.05f}, {10.0f, 4.0f, 0.1f}, &root->transform());
        content::Shape("SideWall", PrimitiveMesh::Box, wall, {-5.05f, 2.0f, 0.0f}, {0.1f, 4.0f, 8.0f}, &root->transform());
        return root;
    });
}

}  // namespace

void RegisterRoomPrefabs() {
    // One base stands for the whole set, as everything is registered in a single pass. Renaming
    // the living room's key means changing this name too, or the check no longer matches.
    if (engine::Prefab::Find("Room/LivingRoom/Base") != nullptr) return;
    for (const RoomLayout& room : kRooms) {
        RegisterBase(room);
        for (const ItemLayout& item : room.items) {
            // Variants are numbered 0 to 2, the same index that picks the item's sprite. Three
            // rooms of five items give 45 item prefabs beside the three bases.
            for (int variant = 0; variant < 3; ++variant) RegisterItemVariant(room, item, variant);
        }
    }
}
