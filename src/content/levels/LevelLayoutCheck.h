#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/data/FieldReader.h"

namespace content::levels {

class LevelLayout;

// What the field readers cannot tell about a level file: the fields it must
// have, a known scenery name, objects between the start and the finish, and
// overrides that fit the parts of their prefab. The overrides are tried on a
// copy of each prefab built out of play (inactive, never awake), in the
// running engine or, when none runs, in one made for the check.
void CheckLevelLayout(const LevelLayout& layout, const nlohmann::json& document,
                      std::vector<engine::FieldProblem>& problems);

}  // namespace content::levels
