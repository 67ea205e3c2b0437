/*
 * Keeps a process-wide registry of named prefabs and turns them into live hierarchies.
 * Registration stores a prefab in the deque and indexes its address by name. Every Instantiate
 * overload in this source ends in InstantiateImpl, which opens a BuildScope and calls BuildUnder;
 * that recurses to the plain recipe at the bottom of a variant chain and applies overrides on the
 * way back out. Name and pose are set last, still before the scope closes and the new components
 * wake.
 */
#include "platform/core/Prefab.h"

#include <deque>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace engine {

namespace {

struct Registry {
    std::deque<Prefab> prefabs;  // deque: stable addresses as it grows
    std::map<std::string, const Prefab*, std::less<>> byName;
    Prefab::OverrideApplier applier;
};

// The registry is never freed, so prefab references stay valid even in the destructors of other
// statics.
Registry& Prefabs() {
    static auto* registry = new Registry();
    return *registry;
}

}  // namespace

Prefab::Prefab(std::string name, Recipe recipe) : name_(std::move(name)), recipe_(std::move(recipe)) {}

// The overrides are copied, but the base is held by address and must outlive the variant.
Prefab::Prefab(std::string name, const Prefab& base, const nlohmann::json& overrides)
    : name_(std::move(name)), base_(&base), overrides_(std::make_unique<nlohmann::json>(overrides)) {}

// Defined here because the header only forward-declares json, and unique_ptr needs the full type
// to delete it.
Prefab::~Prefab() = default;

const Prefab& Prefab::Register(std::string name, Recipe recipe) {
    Registry& registry = Prefabs();
    if (auto it = registry.byName.find(name); it != registry.byName.end()) {
        Debug::LogWarning("Prefab '" + name + "' registered twice; keeping the first");
        return *it->second;
    }
    // The name is copied into the prefab here and moved only into the index below; moving it
    // earlier would index an empty key.
    const Prefab& prefab = registry.prefabs.emplace_back(name, std::move(recipe));
    registry.byName.emplace(std::move(name), &prefab);
    return prefab;
}

const Prefab& Prefab::RegisterVariant(std::string name, const Prefab& base, const nlohmann::json& overrides) {
    Registry& registry = Prefabs();
    // As in Register the first registration wins, but here the repeat is dropped without a
    // warning.
    if (auto it = registry.byName.find(name); it != registry.byName.end()) return *it->second;
    const Prefab& prefab = registry.prefabs.emplace_back(name, base, overrides);
    registry.byName.emplace(std::move(name), &prefab);
    return prefab;
}

const Prefab* Prefab::Find(std::string_view name) {
    Registry& registry = Prefabs();
    auto it = registry.byName.find(name);
    return it != registry.byName.end() ? it->second : nullptr;
}

void Prefab::SetOverrideApplier(OverrideApplier applier) { Prefabs().applier = std::move(applier); }

GameObject* Prefab::BuildUnder(Transform* parent, const nlohmann::json* extraOverrides) const {
    GameObject* root = base_ != nullptr ? base_->BuildUnder(parent, nullptr) : recipe_ ? recipe_() : nullptr;
    if (root == nullptr) return nullptr;
    // Only the level that ran the recipe attaches the root; a variant gets it from its base
    // already parented.
    if (base_ == nullptr && parent != nullptr) root->transform().SetParent(parent, false);
    auto apply = [&](const nlohmann::json& overrides) {
        // Leaving early here means that empty overrides need no applier and log no error.
        if (overrides.is_null() || overrides.empty()) return;
        const auto& applier = Prefabs().applier;
        if (!applier) {
            Debug::LogError("Prefab '" + name_ + "' has field overrides but no override applier is installed");
            return;
        }
        applier(*root, overrides);
    };
    // Order matters: the base's overrides are already in, then come this variant's, then those of
    // the single call, so each sees the result of the one before.
    if (overrides_) apply(*overrides_);
    if (extraOverrides != nullptr) apply(*extraOverrides);
    return root;
}

namespace {

// A null position, rotation or overrides pointer means that the hierarchy keeps what the recipe
// built.
GameObject* InstantiateImpl(const Prefab& prefab, const Vector3* position, const Quaternion* rotation,
                            Transform* parent, const nlohmann::json* overrides) {
    GameObject* root = nullptr;
    {
        BuildScope scope;
        try {
            root = prefab.BuildUnder(parent, overrides);
        } catch (const std::exception& e) {
            // A std::exception from a recipe or applier ends here: root is still null, so the
            // caller gets null instead of the exception.
            Debug::LogError("Instantiating '" + prefab.name() + "' failed: " + e.what());
        }
        if (root == nullptr) return nullptr;
        // A root renamed by its recipe or overrides keeps that name: a variant "OrcElite" over a
        // recipe that names its root "Orc" stays "Orc".
        if (root->name() == prefab.name()) root->SetName(prefab.name() + "(Clone)");
        if (position != nullptr) root->transform().SetPosition(*position);
        if (rotation != nullptr) root->transform().SetRotation(*rotation);
    }
    return root;
}

}  // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    return InstantiateImpl(prefab, nullptr, nullptr, parent, nullptr);
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
    return InstantiateImpl(prefab, &position, &rotation, parent, nullptr);
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent,
                        const nlohmann::json& overrides) {
    return InstantiateImpl(prefab, &position, &rotation, parent, &overrides);
}

}  // namespace engine
