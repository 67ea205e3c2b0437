/*
 * Rebuilds the list on each call, so children removed since drop out.
 */
#include "run/level/LevelItems.h"

const std::vector<engine::Ref<engine::Transform>>& LevelItems::GetItems() {
    items.clear();
    for (engine::Transform* child : transform().children()) items.emplace_back(child);
    return items;
}
