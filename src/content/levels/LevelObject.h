#pragma once

#include <nlohmann/json.hpp>

#include "platform/Prelude.h"
#include "platform/core/Prefab.h"
#include "platform/data/Reflect.h"

namespace content::levels {

// One object of a level file: which prefab, where on the track, turned how,
// and the field overrides that make it this level's gate or hazard
// ({"DoorScript": {"value": -6}}, or child paths such as {"Door0": {...}}).
struct LevelObject {
    engine::PrefabRef prefab = nullptr;
    Vector3 position{0.0f, 0.0f, 0.0f};
    Quaternion rotation = engine::QuaternionIdentity();
    nlohmann::json overrides = nlohmann::json::object();

    BILLFOLD_REFLECT(LevelObject, prefab, position, rotation, overrides)
};

}  // namespace content::levels
