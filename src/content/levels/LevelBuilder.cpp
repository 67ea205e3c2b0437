/*
 * Turns a level layout into a tree of game objects: the track is stretched to the layout's length,
 * the objects go under an items holder, and the finish pieces are placed by prefab name. A prefab
 * that is missing or fails to build is logged and skipped, so the rest of the level still gets
 * built.
 */
#include "content/levels/LevelBuilder.h"

#include <exception>
#include <string>

#include <fmt/format.h>

#include "content/ContentShapes.h"
#include "content/GameLayers.h"
#include "content/levels/LevelLayout.h"
#include "content/run/TrackPrefabNames.h"
#include "platform/render/MeshRenderer.h"
#include "run/level/LevelItems.h"
#include "run/movement/PlatformScript.h"

namespace content::levels {
namespace {

constexpr float kKerbWidth = 0.6f;
constexpr float kKerbRise = 0.1f;
constexpr float kRoadDepth = 0.2f;
// The road runs half a finish line past the finish, so the line lies on it.
constexpr float kRoadPastFinish = 0.5f;

// A piece of track from z `from` to `to`, its top at `top`.
void TrackPiece(const char* name, engine::Material* material, float x, float width, float top, float depth,
                float from, float to, Transform& parent) {
    // The box is placed by its centre, hence the half depth below `top` and the midpoint in z. For
    // a length of 100 the road runs from -20 to 100.5: centre 40.25, size 120.5.
    GameObject* piece = Shape(name, engine::PrimitiveMesh::Box, material, {x, top - 0.5f * depth, 0.5f * (from + to)},
                              {width, depth, to - from}, &parent);
    piece->AddComponent<PlatformScript>()->rend = piece->GetComponent<engine::MeshRenderer>();
}

void BuildTrack(float length, Transform& root) {
    GameObject* track = GameObject::Create("Track", &root);
    Transform& t = track->transform();
    const float from = -kTrackBehindStart;
    const float to = length + kRoadPastFinish;
    TrackPiece("Road", TrackMaterial(), 0.0f, kTrackWidth, 0.0f, kRoadDepth, from, to, t);
    engine::Material* kerb = ColorMaterial("TrackKerb", {0.92f, 0.92f, 0.95f, 1.0f});
    for (float side : {-1.0f, 1.0f}) {
        // Centred at 6.3 to either side with a width of 0.6, a kerb starts exactly at the road's
        // edge, x = 6. Adding the rise to the depth keeps its underside level with the road's, at
        // -0.2.
        TrackPiece(side < 0.0f ? "KerbLeft" : "KerbRight", kerb, side * 0.5f * (kTrackWidth + kKerbWidth), kKerbWidth,
                   kKerbRise, kRoadDepth + kKerbRise, from, to, t);
    }
}

// Builds a prefab in place under `parent` (inside the caller's build scope).
GameObject* Place(const engine::Prefab& prefab, Vector3 position, Quaternion rotation, const nlohmann::json* overrides,
                  Transform& parent) {
    GameObject* go = nullptr;
    try {
        // An exception ends here, so one bad object does not abort the whole level; `go` stays
        // null and the caller carries on.
        go = prefab.BuildUnder(&parent, overrides);
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("Building '{}' of a level failed: {}", prefab.name(), e.what()));
    }
    if (go == nullptr) return nullptr;
    // Set after the build, so the layout's placement replaces whatever position and rotation the
    // prefab or its overrides gave the root.
    go->transform().SetLocalPosition(position);
    go->transform().SetLocalRotation(rotation);
    return go;
}

void PlaceNamed(const char* prefabName, Vector3 position, Transform& parent) {
    if (const engine::Prefab* prefab = engine::Prefab::Find(prefabName)) {
        Place(*prefab, position, engine::QuaternionIdentity(), nullptr, parent);
    } else {
        Debug::LogError(fmt::format("A level needs the prefab '{}', which is not registered", prefabName));
    }
}

}  // namespace

engine::Material* TrackMaterial() { return ColorMaterial("Track", {0.30f, 0.31f, 0.35f, 1.0f}); }

GameObject* BuildLevel(const LevelLayout& layout) {
    GameObject* root = GameObject::Create(layout.name());
    Transform& t = root->transform();
    BuildTrack(layout.length, t);

    GameObject* items = GameObject::Create("Items", &t);
    items->SetLayer(layers::kTrack);
    items->AddComponent<LevelItems>();
    for (const LevelObject& object : layout.objects) {
        if (object.prefab == nullptr) continue;
        Place(*object.prefab, object.position, object.rotation, &object.overrides, items->transform());
    }

    // The finish pieces hang from the root, not from the items holder, which keeps them apart from
    // the layout's own objects.
    PlaceNamed(run::kFinishLine, {0.0f, 0.0f, layout.length}, t);
    PlaceNamed(run::kFinishDecoration, Vector3(0.0f, 0.0f, layout.length) + kDecorationOffset, t);
    return root;
}

}  // namespace content::levels
