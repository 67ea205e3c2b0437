/*
 * Builds the scenery around the track from one constant table of sets. Each entry gives a ground,
 * a fog and some prop models made of simple shapes; a set's builder lays the ground and scatters
 * the models along both sides, with a hash in place of random numbers so that each build looks the
 * same. The prefab builders and SetOf refer straight into the table, which lives as long as the
 * program. Name lookups, prefab registration and the switcher's list go through the same table, so
 * a set is described in one place.
 */
#include "content/levels/SceneryPrefabs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/ContentShapes.h"
#include "platform/Prelude.h"
#include "platform/core/Prefab.h"
#include "run/movement/EnvironmentController.h"
#include "run/movement/MyEnvironment.h"

namespace content::levels {
namespace {

using engine::PrimitiveMesh;

// One shape of a prop model, placed in the prop's space (y up from the ground).
struct PropPart {
    PrimitiveMesh mesh;
    // Serves twice: as the name of the part's object and, after the set's name, as its material's
    // name, such as "SeaHull".
    const char* material;
    Color color;
    Vector3 position;
    // Full extents, not half: Reach takes half of x or z as the distance from the part's centre to
    // its side.
    Vector3 scale;
};

// One scenery set: its ground, its fog, and the prop models strewn along both sides.
struct ScenerySet {
    MyEnvironments environment;
    // Level files must spell the scenery exactly like this; it also goes into the prefab, root and
    // material names.
    const char* name;
    Color ground;
    Color fog;
    // Where props stand: every `spacing` units along z, from the clear middle outwards.
    float spacing;
    // The limit for a prop's centre, measured from the middle of the track; the prop's own width
    // may reach past it.
    float outerX;
    // How much a prop's height may vary, as a factor from 1 to 1 + heightRange.
    float heightRange;
    // Each inner list is one model. A set needs at least one, because BuildSet indexes the list
    // without testing for an empty one.
    std::vector<std::vector<PropPart>> props;
};

// The table is made on the first call and never moves or dies afterwards, which is what lets
// callers keep pointers and references to its entries. Its order is the order of the switcher's
// list in FillEnvironments.
const std::array<ScenerySet, kScenerySetCount>& Sets() {
    static const std::array<ScenerySet, kScenerySetCount> sets{{
        {MyEnvironments::Skyscrapper, "Skyscrapper", {0.36f, 0.38f, 0.42f, 1.0f}, {0.72f, 0.78f, 0.86f, 1.0f}, 22.0f,
         30.0f, 1.5f,
         {{{PrimitiveMesh::Box, "Tower", {0.48f, 0.56f, 0.68f, 1.0f}, {0.0f, 12.0f, 0.0f}, {7.0f, 24.0f, 7.0f}},
           {PrimitiveMesh::Box, "TowerTop", {0.80f, 0.84f, 0.90f, 1.0f}, {0.0f, 24.5f, 0.0f}, {5.0f, 1.0f, 5.0f}}},
          {{PrimitiveMesh::Box, "Block", {0.62f, 0.58f, 0.54f, 1.0f}, {0.0f, 7.0f, 0.0f}, {9.0f, 14.0f, 6.0f}},
           {PrimitiveMesh::Cylinder, "Antenna", {0.85f, 0.25f, 0.20f, 1.0f}, {0.0f, 16.0f, 0.0f},
            {0.3f, 2.0f, 0.3f}}}}},
        {MyEnvironments::Sea, "Sea", {0.16f, 0.46f, 0.74f, 1.0f}, {0.62f, 0.84f, 0.94f, 1.0f}, 18.0f, 26.0f, 0.6f,
         {{{PrimitiveMesh::Box, "Hull", {0.95f, 0.95f, 0.92f, 1.0f}, {0.0f, 0.5f, 0.0f}, {2.5f, 1.2f, 6.0f}},
           {PrimitiveMesh::Box, "Cabin", {0.20f, 0.35f, 0.60f, 1.0f}, {0.0f, 1.6f, -0.8f}, {1.8f, 1.0f, 2.2f}}},
          {{PrimitiveMesh::Sphere, "Buoy", {0.95f, 0.35f, 0.20f, 1.0f}, {0.0f, 0.4f, 0.0f}, {1.2f, 1.2f, 1.2f}}},
          {{PrimitiveMesh::Box, "Sandbank", {0.93f, 0.85f, 0.62f, 1.0f}, {0.0f, 0.05f, 0.0f}, {8.0f, 0.3f, 12.0f}},
           {PrimitiveMesh::Cylinder, "Palm", {0.55f, 0.40f, 0.25f, 1.0f}, {0.0f, 3.0f, 0.0f}, {0.4f, 3.0f, 0.4f}},
           {PrimitiveMesh::Sphere, "Fronds", {0.25f, 0.62f, 0.30f, 1.0f}, {0.0f, 6.2f, 0.0f}, {3.0f, 1.2f, 3.0f}}}}},
        {MyEnvironments::Desert, "Desert", {0.90f, 0.74f, 0.48f, 1.0f}, {0.96f, 0.86f, 0.68f, 1.0f}, 16.0f, 28.0f, 0.8f,
         {{{PrimitiveMesh::Capsule, "Cactus", {0.30f, 0.55f, 0.28f, 1.0f}, {0.0f, 2.5f, 0.0f}, {0.9f, 2.5f, 0.9f}},
           {PrimitiveMesh::Capsule, "CactusArm", {0.30f, 0.55f, 0.28f, 1.0f}, {0.8f, 3.0f, 0.0f}, {0.5f, 1.0f, 0.5f}}},
          {{PrimitiveMesh::Sphere, "Rock", {0.70f, 0.45f, 0.30f, 1.0f}, {0.0f, 0.8f, 0.0f}, {4.0f, 2.0f, 3.0f}}},
          {{PrimitiveMesh::Box, "Mesa", {0.78f, 0.42f, 0.26f, 1.0f}, {0.0f, 4.0f, 0.0f}, {10.0f, 8.0f, 8.0f}}}}},
        {MyEnvironments::Forest, "Forest", {0.30f, 0.55f, 0.25f, 1.0f}, {0.70f, 0.84f, 0.70f, 1.0f}, 12.0f, 24.0f, 0.7f,
         {{{PrimitiveMesh::Cylinder, "Trunk", {0.45f, 0.30f, 0.18f, 1.0f}, {0.0f, 2.0f, 0.0f}, {0.7f, 2.0f, 0.7f}},
           {PrimitiveMesh::Sphere, "Crown", {0.16f, 0.42f, 0.18f, 1.0f}, {0.0f, 5.5f, 0.0f}, {4.0f, 4.5f, 4.0f}}},
          {{PrimitiveMesh::Cylinder, "Trunk", {0.45f, 0.30f, 0.18f, 1.0f}, {0.0f, 1.5f, 0.0f}, {0.5f, 1.5f, 0.5f}},
           {PrimitiveMesh::Capsule, "Fir", {0.12f, 0.34f, 0.22f, 1.0f}, {0.0f, 5.0f, 0.0f}, {2.6f, 3.5f, 2.6f}}},
          {{PrimitiveMesh::Sphere, "Bush", {0.30f, 0.60f, 0.28f, 1.0f}, {0.0f, 0.7f, 0.0f}, {2.5f, 1.5f, 2.5f}}}}},
        {MyEnvironments::Asia, "Asia", {0.82f, 0.76f, 0.66f, 1.0f}, {0.96f, 0.80f, 0.84f, 1.0f}, 20.0f, 28.0f, 0.5f,
         {{{PrimitiveMesh::Box, "Hall", {0.78f, 0.18f, 0.14f, 1.0f}, {0.0f, 2.0f, 0.0f}, {6.0f, 4.0f, 6.0f}},
           {PrimitiveMesh::Box, "Roof", {0.20f, 0.18f, 0.22f, 1.0f}, {0.0f, 4.3f, 0.0f}, {8.0f, 0.6f, 8.0f}},
           {PrimitiveMesh::Box, "Hall", {0.78f, 0.18f, 0.14f, 1.0f}, {0.0f, 5.6f, 0.0f}, {4.5f, 2.0f, 4.5f}},
           {PrimitiveMesh::Box, "Roof", {0.20f, 0.18f, 0.22f, 1.0f}, {0.0f, 6.9f, 0.0f}, {6.0f, 0.5f, 6.0f}}},
          {{PrimitiveMesh::Cylinder, "Trunk", {0.40f, 0.26f, 0.20f, 1.0f}, {0.0f, 1.5f, 0.0f}, {0.5f, 1.5f, 0.5f}},
           {PrimitiveMesh::Sphere, "Blossom", {0.98f, 0.70f, 0.80f, 1.0f}, {0.0f, 4.0f, 0.0f}, {4.0f, 3.0f, 4.0f}}},
          {{PrimitiveMesh::Cylinder, "LanternPost", {0.20f, 0.18f, 0.22f, 1.0f}, {0.0f, 1.2f, 0.0f},
            {0.2f, 1.2f, 0.2f}},
           {PrimitiveMesh::Sphere, "Lantern", {0.98f, 0.45f, 0.20f, 1.0f}, {0.0f, 2.7f, 0.0f}, {0.9f, 1.1f, 0.9f}}}}},
    }};
    return sets;
}

// Gives null for None and for any other value without a set, so callers must test the result.
const ScenerySet* SetOf(MyEnvironments environment) {
    for (const ScenerySet& set : Sets()) {
        if (set.environment == environment) return &set;
    }
    return nullptr;
}

// The same scatter on every build: a hash of the prop's place, not the game's random generator.
float Scatter(std::uint32_t index, std::uint32_t salt) {
    // Unsigned arithmetic wraps, so the products may overflow freely. The salt lets one prop draw
    // several unrelated values from the same index: BuildSet uses 1 for the model, 2 for x, 3 for
    // z, 4 for the turn and 5 for the height.
    std::uint32_t h = index * 0x9E3779B1u ^ (salt + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    // The low 16 bits give a value from 0 to 65535/65536, never 1. Multiplied by a list's size and
    // cut to an integer it is therefore a valid index: with 3 models the largest product is just
    // under 3 and gives 2.
    return static_cast<float>(h & 0xFFFFu) / 65536.0f;
}

// How far a prop model reaches from its centre line across the track, turned
// by a quarter turn about y or not (props are stretched only in height).
float Reach(const std::vector<PropPart>& prop, bool quarter) {
    float reach = 0.0f;
    for (const PropPart& part : prop) {
        // A quarter turn lays the model's z extent across the track. The Sea boat reaches 1.25
        // unturned (hull 2.5 wide) and 3 turned (hull 6 long). An offset part counts from the
        // centre line: the cactus arm at x 0.8, 0.5 wide, reaches 1.05.
        const float across = quarter ? std::abs(part.position.z) + 0.5f * part.scale.z
                                     : std::abs(part.position.x) + 0.5f * part.scale.x;
        reach = std::max(reach, across);
    }
    return reach;
}

// Lays the ground, then walks along z in rows with one prop on each side. Everything hangs under
// the returned root, and the same set gives the same result each time because the only variation
// comes from Scatter.
GameObject* BuildSet(const ScenerySet& set) {
    GameObject* root = GameObject::Create(std::string("Scenery") + set.name);
    Transform& t = root->transform();
    const float length = kSceneryToZ - kSceneryFromZ;
    // From -40 to 580 the ground is 620 long, so its centre lies at z 270. Its top is at -0.25, a
    // little below the props' ground level of 0.
    Shape("Ground", PrimitiveMesh::Box, ColorMaterial(std::string(set.name) + "Ground", set.ground),
          {0.0f, -0.35f, kSceneryFromZ + 0.5f * length}, {240.0f, 0.2f, length}, &t);

    // Counts props over both sides, so the two of a row differ. Changing the loop order or the
    // spacing gives props other indexes and so another scatter.
    std::uint32_t index = 0;
    // The end is included: with Asia's spacing of 20 the rows run from -40 to 580, 32 rows and 64
    // props.
    for (float z = kSceneryFromZ; z <= kSceneryToZ; z += set.spacing) {
        for (float side : {-1.0f, 1.0f}) {
            const auto& model = set.props[static_cast<std::size_t>(Scatter(index, 1) * set.props.size())];
            // Turned by quarter turns only, so the reach across the track stays known.
            const bool quarter = Scatter(index, 4) < 0.5f;
            // The nearest the centre may stand with the model's inner edge still at
            // kClearHalfWidth or beyond.
            const float inner = kClearHalfWidth + Reach(model, quarter);
            // For an unturned Sea boat inner is 11.25; a draw of 0.5 puts it at 11.25 + 0.5 * (26
            // - 11.25) = 18.625 on its side. The max keeps a model too wide for outerX at inner
            // instead of pulling it towards the track.
            const float x = side * (inner + Scatter(index, 2) * std::max(0.0f, set.outerX - inner));
            GameObject* prop = GameObject::Create("Prop", &t);
            // Shifted forward by less than half a spacing, so a prop never passes the next row.
            prop->transform().SetLocalPosition({x, 0.0f, z + Scatter(index, 3) * 0.5f * set.spacing});
            prop->transform().SetLocalRotation(engine::Euler(0.0f, quarter ? 90.0f : 0.0f, 0.0f));
            // Only the height is stretched; a factor on x or z would make the reach computed above
            // wrong.
            prop->transform().SetLocalScale({1.0f, 1.0f + Scatter(index, 5) * set.heightRange, 1.0f});
            for (const PropPart& part : model) {
                // The set's name keeps equal part names apart: the trunks of Forest and Asia have
                // different colours. Within one set, parts of the same name share a colour in the
                // table, and should go on doing so.
                Shape(part.material, part.mesh, ColorMaterial(std::string(set.name) + part.material, part.color),
                      part.position, part.scale, &prop->transform());
            }
            ++index;
        }
    }
    return root;
}

}  // namespace

const char* SceneryName(MyEnvironments environment) {
    const ScenerySet* set = SetOf(environment);
    return set != nullptr ? set->name : "None";
}

// The match is exact, including case. An unknown name gives no value rather than None, which lets
// the level check tell the two apart.
std::optional<MyEnvironments> SceneryByName(std::string_view name) {
    for (const ScenerySet& set : Sets()) {
        if (name == set.name) return set.environment;
    }
    return std::nullopt;
}

std::string SceneryPrefabName(MyEnvironments environment) { return std::string("Scenery/") + SceneryName(environment); }

void RegisterSceneryPrefabs() {
    for (const ScenerySet& set : Sets()) {
        const std::string name = SceneryPrefabName(set.environment);
        if (engine::Prefab::Find(name) != nullptr) continue;
        // Captures a reference to the table entry, not to anything local, so it is still valid
        // when the prefab is built later.
        engine::Prefab::Register(name, [&set] { return BuildSet(set); });
    }
}

void FillEnvironments(EnvironmentController& controller) {
    // Must come first: the lookup by name below finds only prefabs that are registered.
    RegisterSceneryPrefabs();
    // Emptied first so that filling the same controller again does not double the entries.
    controller.myEnvironment.clear();
    for (const ScenerySet& set : Sets()) {
        MyEnvironment entry;
        entry.environment = set.environment;
        entry.objects = engine::Prefab::Find(SceneryPrefabName(set.environment));
        entry.fogOn = true;
        entry.fogColor = set.fog;
        controller.myEnvironment.push_back(entry);
    }
}

}  // namespace content::levels
