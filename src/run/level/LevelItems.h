#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

// The holder of a level's objects: its direct children are the level items.
class LevelItems : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> items;

    // Fills `items` with the direct children, in child order.
    const std::vector<engine::Ref<engine::Transform>>& GetItems();
};
