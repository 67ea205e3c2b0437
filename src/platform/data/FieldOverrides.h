#pragma once
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/data/FieldReader.h"

namespace engine {

class GameObject;

// Installs ApplyFieldOverrides as the prefab override applier. Idempotent;
// call once when an engine is set up.
void InstallFieldOverrides();

// Applies overrides to a freshly built hierarchy:
//   {"Gate": {"value": 2},                    component on the root
//    "Door/Frame": {"MeshRenderer": {...}}}   objects below it, by child path
// A key naming a registered component type that the object has applies to its
// first such component; any other key is a child path. Ref fields take child
// paths from `root`. Each problem is logged as an error and returned; the
// rest is still applied.
std::vector<FieldProblem> ApplyFieldOverrides(GameObject& root, const nlohmann::json& overrides);

}  // namespace engine
