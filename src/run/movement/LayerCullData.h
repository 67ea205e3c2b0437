#pragma once

#include "platform/core/LayerMask.h"

// A cull distance for a set of layers.
struct LayerCullData {
    engine::LayerMask layers;
    float distance = 100.0f;
};
