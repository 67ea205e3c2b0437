/*
 * Turns a world position into a marker position on screen each frame. Start caches the camera, the
 * screen size and the laid-out rect size, and seeds the smoothed point from where the marker
 * stands. Update then eases that viewport point towards the target, clamps it, and converts it to
 * screen space.
 */
#include "presentation/camera/TransformTracker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/input/Screen.h"

namespace Ambergrid::Runtime::UI {

using engine::Vector3;

void TransformTracker::Start() {
    screenSize = engine::Vector2(static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height()));
    cam = engine::Camera::main();
    t = &transform();
    rect = dynamic_cast<engine::RectTransform*>(&transform());
    if (auto* r = rect.Get()) rectSize = r->sizeDelta();
    if (auto* c = cam.Get()) position = c->ScreenToViewportPoint(transform().position());
}

Vector3 TransformTracker::TargetViewportPoint(const engine::Camera& camera) const {
    Vector3 p = target->position();
    const Vector3 camPosition = camera.transform().position();
    const Vector3 f = camera.transform().forward();
    // Minus the target's depth along the view axis: e is -5 for a target 5 units ahead and
    // positive for one behind.
    const float e = glm::dot(f, camPosition - p);
    if (e < -0.1f) return camera.WorldToViewportPoint(p);

    // Too close or behind: onto the camera's plane, where a projection has no
    // finite answer, so point from the centre to the screen edge in the
    // target's direction instead.
    p += f * e;
    const Vector3 local = camera.transform().InverseTransformDirection(p - camPosition);
    engine::Vector2 dir(local.x, local.y);
    // A target straight ahead or behind gives no direction, so the bottom edge is used; this also
    // keeps the division below from dividing by zero.
    if (glm::dot(dir, dir) < 1e-12f) dir = engine::Vector2(0.0f, -1.0f);
    // Scales the longer component to 0.5, the distance from centre to edge: dir (2, 1) gives reach
    // 0.25 and the point (1, 0.75).
    const float reach = 0.5f / std::max(std::abs(dir.x), std::abs(dir.y));
    return Vector3(0.5f + dir.x * reach, 0.5f + dir.y * reach, 0.0f);
}

void TransformTracker::Update() {
    engine::Camera* camera = cam.Get();
    if (camera == nullptr || target == nullptr) return;
    const Vector3 v = TargetViewportPoint(*camera);

    const float dt = engine::Time::deltaTime();
    if (useSmoothdamp) {
        position = engine::SmoothDamp(position, v, velocity, smoothness,
                                      std::numeric_limits<float>::infinity(), dt);
    } else {
        position += (v - position) * engine::Mathf::Clamp01(dt * sharpness);
    }

    const float aspect = screenSize.y != 0.0f ? screenSize.x / screenSize.y : 1.0f;
    // Multiplying by the aspect makes both margins equal in pixels: on 1080 x 1920, 0.05 across
    // and 0.028 up are 54 pixels each.
    const Vector3 lower(margin, margin * aspect, margin);
    const Vector3 upper = Vector3(1.0f) - lower;
    position = glm::clamp(position, lower, upper);

    // The offset is added after the clamp and is not stored, so it can push the marker past the
    // margin but never feeds the smoothing.
    transform().SetPosition(camera->ViewportToScreenPoint(position + viewportOffset));

    const float distance = engine::Distance(camera->transform().position(), target->position());
    if (auto* r = rect.Get(); r != nullptr && distance > 0.0f) {
        r->SetSizeDelta(rectSize * (target->localScale().x / distance));
    }
}

}  // namespace Ambergrid::Runtime::UI
