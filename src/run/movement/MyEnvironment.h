#pragma once

#include "platform/core/Color.h"
#include "platform/core/Prefab.h"
#include "run/movement/MyEnvironments.h"

// One scenery set: its template and its fog.
struct MyEnvironment {
    MyEnvironments environment = MyEnvironments::Skyscrapper;
    engine::PrefabRef objects = nullptr;
    bool fogOn = false;
    engine::Color fogColor{1.0f, 1.0f, 1.0f, 1.0f};
};
