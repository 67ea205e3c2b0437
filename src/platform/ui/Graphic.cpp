/*
 * Decides whether a screen point falls inside a UI rect, and records the changes that affect how
 * or whether the rect is drawn. Colour, tint and material changes raise one version counter, while
 * enabling, disabling and raycast-target changes are reported to the canvas system instead. A hit
 * test takes cached world corners, projects them if a camera is given, and finishes in a convex
 * quad test.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Inside or on the edge of a convex quad given in order.
bool InsideQuad(const Vector2 (&q)[4], Vector2 p) {
    // A collapsed rect (zero width or height) covers nothing.
    const float area = Cross(q[2] - q[0], q[3] - q[1]);
    // The cross product of the diagonals is twice the signed area: a 10 by 10 square gives 200 or
    // -200. Without this test, a rect shrunk to one point would make each c below 0 and accept any
    // point.
    if (area > -1e-6f && area < 1e-6f) return false;
    bool anyPositive = false;
    bool anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        const float c = Cross(q[(i + 1) % 4] - q[i], p - q[i]);
        anyPositive = anyPositive || c > 0.0f;
        anyNegative = anyNegative || c < 0.0f;
    }
    // Either winding passes, so a mirrored rect still works. A point on an edge gives 0, which
    // sets neither flag and counts as inside.
    return !(anyPositive && anyNegative);
}

}  // namespace

Graphic::~Graphic() = default;

void Graphic::SetColor(Color color) {
    if (color == color_) return;
    color_ = color;
    ++version_;
}

void Graphic::SetRaycastTarget(bool target) {
    if (target == raycastTarget_) return;
    raycastTarget_ = target;
    CanvasSystem::TreeChanged();
}

void Graphic::OnEnable() {
    CanvasSystem::TreeChanged();
}

void Graphic::OnDisable() {
    CanvasSystem::TreeChanged();
}

Material* Graphic::material() const {
    if (Material* own = material_.Get()) return own;
    return &Engine::Current().System<CanvasSystem>().defaultMaterial();
}

Material* Graphic::materialOverride() const {
    return material_.Get();
}

// Unlike the colour setters, this raises the version even when the same material is set again.
void Graphic::SetMaterial(Material* material) {
    material_ = material;
    ++version_;
}

void Graphic::SetRendererColor(Color color) {
    if (color == rendererColor_) return;
    rendererColor_ = color;
    ++version_;
}

void Graphic::SetRendererAlpha(float alpha) {
    SetRendererColor(rendererColor_.WithAlpha(alpha));
}

Canvas* Graphic::canvas() const {
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            Canvas* c = CanvasOf(*component);
            // A disabled canvas doesn't end the search; the walk carries on to the ones above it.
            if (c != nullptr && c->enabled()) return c;
        }
    }
    return nullptr;
}

// Either version can move the corners, so both must match for the cache to hold. The returned
// reference is to the member array, which the next recomputation overwrites.
const Vector3 (&Graphic::WorldCorners(const RectTransform& rect))[4] {
    const std::uint64_t transformVersion = rect.version();
    if (transformVersion != cornersTransformVersion_ || rect.layoutVersion() != cornersLayoutVersion_) {
        rect.GetWorldCorners(corners_);
        // Taken over all four corners because in a rotated rect no fixed corner is the lowest or
        // highest.
        cornersMin_ = glm::min(glm::min(Vector2(corners_[0]), Vector2(corners_[1])),
                               glm::min(Vector2(corners_[2]), Vector2(corners_[3])));
        cornersMax_ = glm::max(glm::max(Vector2(corners_[0]), Vector2(corners_[1])),
                               glm::max(Vector2(corners_[2]), Vector2(corners_[3])));
        cornersTransformVersion_ = transformVersion;
        cornersLayoutVersion_ = rect.layoutVersion();
    }
    return corners_;
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) {
    if (!transform().isRect()) return false;
    const Vector3(&corners)[4] = WorldCorners(static_cast<const RectTransform&>(transform()));
    // Overlay corners are screen points: most targets lie nowhere near the pointer.
    if (eventCamera == nullptr && (screenPoint.x < cornersMin_.x || screenPoint.y < cornersMin_.y ||
                                   screenPoint.x > cornersMax_.x || screenPoint.y > cornersMax_.y)) {
        return false;
    }
    Vector2 quad[4];
    for (int i = 0; i < 4; ++i) {
        if (eventCamera == nullptr) {
            quad[i] = Vector2(corners[i]);
            continue;
        }
        const Vector3 s = eventCamera->WorldToScreenPoint(corners[i]);
        // One such corner rejects the whole rect, since its projection would not form the quad
        // that is drawn.
        if (s.z <= 0.0f) return false;  // behind the camera
        quad[i] = Vector2(s);
    }
    return InsideQuad(quad, screenPoint);
}

}  // namespace engine
