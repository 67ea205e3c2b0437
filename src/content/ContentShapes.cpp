/*
 * Makes primitive shape objects and the colour materials they share. The materials sit in one map
 * keyed by name, which the engine's static reset empties.
 */
#include "content/ContentShapes.h"

#include <map>
#include <string>

#include "platform/core/Engine.h"
#include "platform/data/Resources.h"
#include "platform/render/MeshRenderer.h"

namespace content {
namespace {

// Materials belong to the engine's asset database; the names are forgotten with it.
std::map<std::string, engine::Material*, std::less<>>& Materials() {
    static std::map<std::string, engine::Material*, std::less<>> materials = [] {
        // Registered inside the map's initialiser, so it happens once however often Materials() is
        // called.
        engine::RegisterStaticReset([] { Materials().clear(); });
        return std::map<std::string, engine::Material*, std::less<>>{};
    }();
    return materials;
}

}  // namespace

engine::Material* ColorMaterial(std::string_view name, Color color, std::string_view shader) {
    auto& materials = Materials();
    // The name alone is the key: a second call with the same name but another colour or shader
    // gets the first material unchanged.
    if (auto found = materials.find(name); found != materials.end()) return found->second;
    auto* material = engine::CreateInstance<engine::Material>();
    material->SetShader(shader);
    material->SetColor(color);
    material->SetName(std::string(name));
    materials.emplace(std::string(name), material);
    return material;
}

GameObject* Shape(std::string_view name, engine::PrimitiveMesh mesh, engine::Material* material,
                  Vector3 localPosition, Vector3 localScale, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(localPosition);
    go->transform().SetLocalScale(localScale);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetPrimitive(mesh);
    // The material is not copied for this shape, so changing it later shows on other shapes using
    // it.
    renderer->SetSharedMaterial(material);
    return go;
}

}  // namespace content
