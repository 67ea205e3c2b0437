#pragma once

#include <array>
#include <vector>

#include "platform/Prelude.h"
#include "run/movement/LayerCullData.h"

namespace engine {
class Camera;
}

// Hands per-layer cull distances to a camera on the first frame.
class LayerCullDistances : public engine::Behaviour {
public:
    Ref<engine::Camera> cam;
    bool layerCullSpherical = false;
    std::vector<LayerCullData> data;
    // One per layer; filled from `data` where that names the layer.
    std::array<float, 32> layerCullDistances{};

    void Start() override;
};
