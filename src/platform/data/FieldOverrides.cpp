/*
 * Applies a nested JSON object of overrides to a GameObject hierarchy. ApplyTo decides per key
 * whether it names a component, whose fields go to ReadFields, or a child, into which it recurses;
 * problems from the whole tree gather in one list that ApplyFieldOverrides logs and returns. The
 * same context travels down unchanged, so object references are looked up from the root at any
 * depth.
 */
#include "platform/data/FieldOverrides.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Prefab.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/TypeInfo.h"

namespace engine {

namespace {

Component* FindComponentOfType(GameObject& object, const TypeInfo& type) {
    for (const auto& component : object.components()) {
        if (type.IsInstance(*component)) return component.get();
    }
    return nullptr;
}

void ApplyTo(GameObject& object, const nlohmann::json& overrides, const std::string& prefix,
             const FieldReadContext& context, std::vector<FieldProblem>& problems) {
    if (!overrides.is_object()) {
        problems.push_back({prefix.empty() ? "(overrides)" : prefix,
                            "expected an object, got " + DescribeJson(overrides)});
        return;
    }
    for (const auto& [key, value] : overrides.items()) {
        // A component match comes first, so a child sharing a component type's name is reached
        // only if the object has no such component.
        const TypeInfo* type = FindType(key);
        Component* component =
            type != nullptr && type->isComponent() ? FindComponentOfType(object, *type) : nullptr;
        if (component != nullptr) {
            ReadFields(*type, type->Cast(*component), value, context, problems, prefix + key);
            continue;
        }
        if (Transform* child = object.transform().Find(key)) {
            // The slash grows the problem path: "Door/Frame" then "MeshRenderer" gives
            // "Door/Frame/MeshRenderer", followed by a dot and the field name.
            ApplyTo(child->gameObject(), value, prefix + key + "/", context, problems);
            continue;
        }
        problems.push_back(
            {prefix + key,
             fmt::format("'{}' has no {} named \"{}\"", object.name(),
                         type != nullptr ? "component" : "component type or child", key)});
    }
}

}  // namespace

std::vector<FieldProblem> ApplyFieldOverrides(GameObject& root, const nlohmann::json& overrides) {
    std::vector<FieldProblem> problems;
    FieldReadContext context;
    // Without a current engine there is no asset database to ask; assets stays unset and asset
    // fields given a path are reported as problems.
    if (Engine::TryCurrent() != nullptr) context.assets = &AssetDatabase::Current();
    context.prefabRoot = &root;
    ApplyTo(root, overrides, {}, context, problems);
    for (const FieldProblem& problem : problems) {
        Debug::LogError(
            fmt::format("Overrides of '{}': {}: {}", root.name(), problem.field, problem.message));
    }
    return problems;
}

void InstallFieldOverrides() {
    Prefab::SetOverrideApplier([](GameObject& root, const nlohmann::json& overrides) {
        ApplyFieldOverrides(root, overrides);
    });
}

}  // namespace engine
