#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace engine {

// A named recipe that builds a hierarchy, the way a saved template object would
// be cloned. Recipes are code (registered by the content layer); a variant adds
// JSON field overrides applied after the recipe and before Awake.
class Prefab {
public:
    using Recipe = std::function<GameObject*()>;

    Prefab(std::string name, Recipe recipe);
    Prefab(std::string name, const Prefab& base, const nlohmann::json& overrides);
    ~Prefab();

    const std::string& name() const { return name_; }

    // The process-wide registry of prefabs by name (stable addresses).
    static const Prefab& Register(std::string name, Recipe recipe);
    static const Prefab& RegisterVariant(std::string name, const Prefab& base, const nlohmann::json& overrides);
    static const Prefab* Find(std::string_view name);

    // Installed by the reflection layer: applies {"Component": {"field": value}}
    // style overrides to a freshly built hierarchy.
    using OverrideApplier = std::function<void(GameObject& root, const nlohmann::json& overrides)>;
    static void SetOverrideApplier(OverrideApplier applier);

    // Builds the hierarchy inside the caller's build scope.
    GameObject* BuildUnder(Transform* parent, const nlohmann::json* extraOverrides) const;

private:
    std::string name_;
    Recipe recipe_;
    const Prefab* base_ = nullptr;
    std::unique_ptr<nlohmann::json> overrides_;
};

using PrefabRef = const Prefab*;

// Clones a prefab. Awake and OnEnable of the new components run inside the call.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent,
                        const nlohmann::json& overrides);

template <ComponentType T>
T* Instantiate(const Prefab& prefab, Transform* parent = nullptr) {
    GameObject* go = Instantiate(prefab, parent);
    return go != nullptr ? go->GetComponent<T>() : nullptr;
}
template <ComponentType T>
T* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
    GameObject* go = Instantiate(prefab, position, rotation, parent);
    return go != nullptr ? go->GetComponent<T>() : nullptr;
}

// Defers Awake/OnEnable of components created while it is open until it
// closes, so a builder can wire fields first (as loading a saved scene would).
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
