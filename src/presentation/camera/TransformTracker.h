#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace Ambergrid::Runtime::UI {

// A screen marker that follows a world object: kept inside the screen edges
// and sized by the target's distance from the camera.
class TransformTracker : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    bool useSmoothdamp = true;
    float sharpness = 20.0f;
    float smoothness = 0.2f;
    // Distance kept from the screen edges, as a share of the screen width.
    float margin = 0.05f;
    engine::Vector3 viewportOffset{0.0f};

    // Taken on the first frame.
    engine::Ref<engine::Transform> t;
    engine::Ref<engine::RectTransform> rect;
    engine::Vector3 velocity{0.0f};
    // The smoothed viewport point.
    engine::Vector3 position{0.0f};
    engine::Ref<engine::Camera> cam;
    engine::Vector2 screenSize{0.0f};
    engine::Vector2 rectSize{0.0f};

    void Start() override;
    void Update() override;

private:
    engine::Vector3 TargetViewportPoint(const engine::Camera& camera) const;
};

}  // namespace Ambergrid::Runtime::UI
