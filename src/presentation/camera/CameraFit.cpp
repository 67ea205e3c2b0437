/*
 * Works out where a camera with the given rotation should stand to frame a set of objects, without
 * moving it. The objects' renderer bounds are merged into one box, with their positions as the
 * fallback, and the result lies behind the box's centre along the view direction. The overload for
 * one object wraps it in a span and calls the other.
 */
#include "presentation/camera/CameraFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/render/Renderer.h"

namespace Ambergrid::Runtime::Utility {

using engine::Vector3;

Vector3 CameraFit::GetFitPosition(const engine::Camera& camera, engine::Quaternion rotation,
                                  const engine::GameObject& object, float percentPadding,
                                  float minDistance) {
    engine::GameObject* const one[] = {const_cast<engine::GameObject*>(&object)};
    return GetFitPosition(camera, rotation, std::span<engine::GameObject* const>(one),
                          percentPadding, minDistance);
}

Vector3 CameraFit::GetFitPosition(const engine::Camera& camera, engine::Quaternion rotation,
                                  std::span<engine::GameObject* const> objects,
                                  float percentPadding, float minDistance) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Starting from inverted infinities lets the first bounds replace both corners without a
    // special case.
    Vector3 lo(kInf);
    Vector3 hi(-kInf);
    bool any = false;
    std::vector<engine::Renderer*> renderers;
    for (engine::GameObject* object : objects) {
        if (object == nullptr) continue;
        renderers.clear();
        object->GetComponentsInChildren(renderers);
        for (engine::Renderer* renderer : renderers) {
            const engine::Bounds b = renderer->bounds();
            lo = engine::Min(lo, b.min());
            hi = engine::Max(hi, b.max());
            any = true;
        }
    }
    if (!any) {
        // Nothing drawn: frame the objects' positions (one object gives minDistance).
        for (engine::GameObject* object : objects) {
            if (object == nullptr) continue;
            lo = engine::Min(lo, object->transform().position());
            hi = engine::Max(hi, object->transform().position());
            any = true;
        }
        // With no objects, or just null ones, the corners are still infinite, so the camera's
        // current position is returned instead.
        if (!any) return camera.transform().position();
    }
    const Vector3 centre = (lo + hi) * 0.5f;
    const Vector3 size = hi - lo;

    const Vector3 right = rotation * engine::Vec3::right;
    const Vector3 forward = rotation * engine::Vec3::forward;
    const Vector3 up = rotation * engine::Vec3::up;

    // Half the height the camera sees at distance 1; at distance d it sees 2 * d * half in height
    // and aspect times that in width.
    const float half = std::tan(camera.fieldOfView() * 0.017453292f * 0.5f);
    // percentPadding is a factor: 1 adds no margin, 1.1 a tenth. With half 0.5, aspect 2, padding
    // 1 and a size of 8 across and 3 up, the width needs 8 / 2 * 0.5 / 0.5 = 4 and the height 3,
    // so the distance is 4 unless minDistance is larger.
    const float widthDistance =
        std::abs(glm::dot(size, right)) / camera.aspect() * percentPadding * 0.5f / half;
    const float heightDistance = std::abs(glm::dot(size, up)) * percentPadding * 0.5f / half;
    const float distance = std::max(minDistance, std::max(widthDistance, heightDistance));
    return centre - forward * distance;
}

}  // namespace Ambergrid::Runtime::Utility
