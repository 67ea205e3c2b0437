#pragma once
#include <span>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"

namespace Ambergrid::Runtime::Utility {

// Where a camera with a given rotation must stand so that a set of objects
// fills its view.
class CameraFit {
public:
    CameraFit() = delete;

    // The bounds of every renderer in the objects and their children, seen
    // along rotation's forward axis from far enough for both the width and the
    // height (times percentPadding), and never nearer than minDistance.
    // Objects without renderers count with their positions.
    static engine::Vector3 GetFitPosition(const engine::Camera& camera, engine::Quaternion rotation,
                                          const engine::GameObject& object, float percentPadding,
                                          float minDistance);
    static engine::Vector3 GetFitPosition(const engine::Camera& camera, engine::Quaternion rotation,
                                          std::span<engine::GameObject* const> objects,
                                          float percentPadding, float minDistance);
};

}  // namespace Ambergrid::Runtime::Utility
