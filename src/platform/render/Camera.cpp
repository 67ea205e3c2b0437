/*
 * Turns a transform and lens settings into matrices, point conversions, pick rays and culling
 * tests. World points pass through the view and projection matrices to viewport space, then
 * through the pixel rect to screen space; the reverse path rebuilds a view-space point from the
 * viewport position and its distance. Matrices are computed on each call from the current state,
 * so no setter has a cache to refresh. Enabling the camera adds it to the render system, and
 * disabling or destroying it removes it.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"

namespace engine {

namespace {

// View space looks down -z; our cameras look down +z.
const Matrix4x4 kFlipZ = glm::scale(Matrix4x4(1.0f), Vector3(1.0f, 1.0f, -1.0f));

}  // namespace

Camera::~Camera() {
    if (!registered_) return;
    // At destruction the engine or its render system may already be gone, so both are looked up
    // without being required. OnDisable clears registered_, so a camera disabled earlier is not
    // removed twice.
    if (Engine* engine = Engine::TryCurrent()) {
        if (auto* system = engine->FindSystem<RenderSystem>()) system->Remove(*this);
    }
}

Camera* Camera::main() {
    Engine* engine = Engine::TryCurrent();
    auto* system = engine != nullptr ? engine->FindSystem<RenderSystem>() : nullptr;
    if (system == nullptr) return nullptr;
    for (Camera* camera : system->cameras()) {
        if (camera->CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

void Camera::SetFieldOfView(float degrees) {
    // Keeps the angle above 0 and below 180 degrees, where the tangent of its half is positive and
    // finite, as the perspective matrix needs.
    fieldOfView_ = std::clamp(degrees, 1e-5f, 179.0f);
}

float Camera::aspect() const {
    if (aspectSet_) return aspect_;
    const Rect pixels = pixelRect();
    // A target of zero height gives 1 instead of a division by zero.
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

void Camera::SetAspect(float aspect) {
    aspect_ = aspect;
    aspectSet_ = true;
}

void Camera::SetLayerCullDistances(std::span<const float> distances) {
    // Clear first, so layers past the end of a shorter span fall back to no limit of their own.
    layerCullDistances_.fill(0.0f);
    const std::size_t n = std::min<std::size_t>(distances.size(), layerCullDistances_.size());
    std::copy_n(distances.begin(), n, layerCullDistances_.begin());
}

RenderTexture* Camera::targetTexture() const {
    return target_.Get();
}

void Camera::SetTargetTexture(RenderTexture* target) {
    target_ = target;
}

// Scales the normalised rect by the target's size, or the screen's when there is no target: {0.5,
// 0, 0.5, 1} on 1920x1080 gives {960, 0, 960, 1080}.
Rect Camera::pixelRect() const {
    float width = 0.0f;
    float height = 0.0f;
    if (const RenderTexture* target = target_.Get()) {
        width = static_cast<float>(target->width());
        height = static_cast<float>(target->height());
    } else {
        width = static_cast<float>(Screen::width());
        height = static_cast<float>(Screen::height());
    }
    return Rect{rect_.x * width, rect_.y * height, rect_.width * width, rect_.height * height};
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform& t = transform();
    // Unit scale is passed on purpose: the object's own scale must not stretch the view. The flip
    // stands on the right so that it acts on the view-space point before rotation and translation.
    return TRS(t.position(), t.rotation(), Vec3::one) * kFlipZ;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return glm::inverse(cameraToWorldMatrix());
}

Matrix4x4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic_) {
        // The size is half the height, so size 5 at aspect 2 spans -10..10 across and -5..5 up.
        return glm::ortho(-orthographicSize_ * a, orthographicSize_ * a, -orthographicSize_,
                          orthographicSize_, near_, far_);
    }
    return glm::perspective(glm::radians(fieldOfView_), a, near_, far_);
}

Frustum Camera::frustum() const {
    return Frustum::FromMatrix(projectionMatrix() * worldToCameraMatrix());
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = projectionMatrix() * view;
    // View space looks down -z, so the negated z is positive in front of the camera.
    const float distance = -view.z;
    // In perspective, clip.w equals the distance, so a point level with the eye would divide by
    // zero; it is reported at the viewport centre. Orthographic w is 1 and never gets here.
    if (std::abs(clip.w) < 1e-12f) return {0.5f, 0.5f, distance};
    return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, distance};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Rect pixels = pixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height,
            viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect pixels = pixelRect();
    // An empty pixel rect maps to 0 rather than dividing by zero.
    return {pixels.width != 0.0f ? (screen.x - pixels.x) / pixels.width : 0.0f,
            pixels.height != 0.0f ? (screen.y - pixels.y) / pixels.height : 0.0f, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const float ndcX = viewport.x * 2.0f - 1.0f;
    const float ndcY = viewport.y * 2.0f - 1.0f;
    const float distance = viewport.z;
    float halfHeight = orthographicSize_;
    // Half the view height at that distance. At 90 degrees and distance 10 it is 10, so viewport
    // (1, 0.5) with aspect 2 becomes view point (20, 0, -10).
    if (!orthographic_) halfHeight = distance * std::tan(glm::radians(fieldOfView_) * 0.5f);
    const Vector4 view(ndcX * halfHeight * aspect(), ndcY * halfHeight, -distance, 1.0f);
    return Vector3(cameraToWorldMatrix() * view);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    // The incoming z is ignored; near_ takes its place, which puts the origin on the near plane.
    const Vector3 origin = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, near_));
    // Orthographic rays are all parallel to forward, while perspective rays fan out from the
    // camera's position.
    if (orthographic_) return Ray(origin, transform().forward());
    return Ray(origin, origin - transform().position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

// Copies everything into a snapshot, so later camera changes do not reach it. Camera::Sees builds
// a new one per call; to test many objects, take one snapshot and reuse it.
Camera::Culling Camera::culling() const {
    Culling c;
    c.frustum = frustum();
    c.eye = transform().position();
    c.forward = transform().forward();
    c.mask = cullingMask_;
    c.distances = layerCullDistances_;
    c.spherical = layerCullSpherical_;
    return c;
}

bool Camera::Culling::Sees(const Bounds& bounds, int layer) const {
    // The range check comes first because it guards both the shift and the array index below.
    if (layer < 0 || layer > 31 || (mask & (1u << layer)) == 0) return false;
    if (!frustum.Intersects(bounds)) return false;
    const float limit = distances[static_cast<std::size_t>(layer)];
    if (limit <= 0.0f) return true;
    // Culled only when the whole box lies beyond the distance.
    if (spherical) return bounds.SqrDistance(eye) <= limit * limit;
    // Half the box's length along forward. With forward +z, a z extent of 2 and a centre 11 ahead,
    // the nearest part is at 9, so a limit of 10 still shows the box.
    const float reach = std::abs(forward.x) * bounds.extents.x +
                        std::abs(forward.y) * bounds.extents.y +
                        std::abs(forward.z) * bounds.extents.z;
    return Dot(bounds.center - eye, forward) - reach <= limit;
}

void Camera::OnEnable() {
    Engine::Current().System<RenderSystem>().Add(*this);
    registered_ = true;
}

void Camera::OnDisable() {
    if (!registered_) return;
    registered_ = false;
    if (auto* system = Engine::Current().FindSystem<RenderSystem>()) system->Remove(*this);
}

}  // namespace engine
