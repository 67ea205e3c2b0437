/*
 * Builds the per-layer table from `data` and passes it to the camera. Where entries share a layer,
 * the later one wins; unnamed layers keep their value.
 */
#include "run/movement/LayerCullDistances.h"

#include "platform/render/Camera.h"

void LayerCullDistances::Start() {
    for (const LayerCullData& entry : data) {
        for (int layer = 0; layer < 32; ++layer) {
            if (entry.layers.Contains(layer)) layerCullDistances[static_cast<std::size_t>(layer)] = entry.distance;
        }
    }
    if (engine::Camera* c = cam.Get()) {
        c->SetLayerCullDistances(layerCullDistances);
        c->SetLayerCullSpherical(layerCullSpherical);
    }
}
