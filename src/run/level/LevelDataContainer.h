#pragma once

#include "platform/core/Prefab.h"
#include "platform/data/DataAsset.h"
#include "platform/data/Reflect.h"

// One authored level: the template of the whole level (track, gates,
// obstacles, finish line, level items).
class LevelDataContainer : public engine::DataAsset {
public:
    engine::PrefabRef environmentTemplate = nullptr;

    BILLFOLD_REFLECT(LevelDataContainer, environmentTemplate)
};
