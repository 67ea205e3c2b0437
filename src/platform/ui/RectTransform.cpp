/*
 * Turns anchors, pivot, anchored position and size delta into a local position and a rectangle,
 * and carries size changes down to child rects at once. Setters store their fields, then move the
 * transform, raise the layout version, or both. Moves made from elsewhere arrive in
 * OnTransformChanged, which works the anchored position back out of the local one. The applying_
 * flag keeps the two directions apart, while syncedParent_ and syncedLocal_ hold the state they
 * last agreed on.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"

namespace engine {

RectTransform::~RectTransform() = default;

Rect RectTransform::ParentRect() const {
    const Transform* up = parent();
    if (up != nullptr && up->isRect()) return static_cast<const RectTransform*>(up)->rect();
    return Rect{};
}

Vector2 RectTransform::AnchorReference() const {
    const Rect parentRect = ParentRect();
    // The pivot picks a point within the anchor span: anchors 0 and 1 with pivot 0.5 give 0.5, the
    // parent's middle. Equal anchors give that same point for any pivot.
    const Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parentRect.position() + parentRect.size() * anchor;
}

Rect RectTransform::rect() const {
    // Every change to this rect or a parent's bumps the layout version; the
    // parent is part of the key because a parent's Transform can be replaced
    // by a RectTransform without a layout change.
    if (cachedRectVersion_ == layoutVersion_ && cachedRectParent_ == parent()) return cachedRect_;
    // A parent 200 wide, anchors 0 and 1 and a size delta of -20 give a width of 180; with pivot
    // 0.5 the rect then starts at x = -90.
    const Vector2 size = ParentRect().size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    cachedRect_ = Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    cachedRectVersion_ = layoutVersion_;
    cachedRectParent_ = parent();
    return cachedRect_;
}

void RectTransform::GetLocalCorners(Vector3 (&corners)[4]) const {
    const Rect r = rect();
    corners[0] = Vector3(r.xMin(), r.yMin(), 0.0f);
    corners[1] = Vector3(r.xMin(), r.yMax(), 0.0f);
    corners[2] = Vector3(r.xMax(), r.yMax(), 0.0f);
    corners[3] = Vector3(r.xMax(), r.yMin(), 0.0f);
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    GetLocalCorners(corners);
    for (Vector3& c : corners) c = TransformPoint(c);
}

void RectTransform::ApplyPosition() {
    const Vector2 at = AnchorReference() + anchored_;
    const Vector3 local = localPosition();
    // While this is set OnTransformChanged returns at once, so the layout's own move is not taken
    // for an outside one.
    applying_ = true;
    if (local.x != at.x || local.y != at.y) SetLocalPosition(Vector3(at, local.z));
    applying_ = false;
    syncedParent_ = parent();
    syncedLocal_ = localPosition();
}

void RectTransform::DeriveAnchoredPosition() {
    const Vector3 local = localPosition();
    anchored_ = Vector2(local.x, local.y) - AnchorReference();
    syncedParent_ = parent();
    syncedLocal_ = local;
}

void RectTransform::RectChanged() {
    // Raised before the children are visited, since placing a child reads this rect, which would
    // otherwise still come from the cache.
    ++layoutVersion_;
    for (Transform* child : children()) {
        if (child != nullptr && child->isRect()) {
            auto* rt = static_cast<RectTransform*>(child);
            rt->ApplyPosition();
            rt->RectChanged();
        }
    }
}

void RectTransform::RebuildLayout() {
    // Safe ahead of the version bump: placement reads the parent's rect, not this one's cached
    // size.
    ApplyPosition();
    RectChanged();
}

void RectTransform::OnTransformChanged() {
    if (applying_) return;
    const Vector3 local = localPosition();
    if (parent() != syncedParent_) {
        // Re-parented: keeping the local position (worldPositionStays false)
        // keeps the layout; a world-preserving move takes the new position.
        if (local == syncedLocal_) {
            ApplyPosition();
        } else {
            DeriveAnchoredPosition();
        }
        // Even with the local position kept, a new parent can change the size through the anchor
        // span, so the children must follow.
        RectChanged();
    } else if (local != syncedLocal_) {
        // A plain move leaves the size alone, and the children's local positions still hold.
        DeriveAnchoredPosition();
    }
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    anchorMin_ = anchor;
    RebuildLayout();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    anchorMax_ = anchor;
    RebuildLayout();
}

void RectTransform::SetPivot(Vector2 pivot) {
    pivot_ = pivot;
    RebuildLayout();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    anchored_ = position;
    ApplyPosition();
}

void RectTransform::SetAnchoredPosition3D(Vector3 position) {
    anchored_ = Vector2(position.x, position.y);
    const Vector3 local = localPosition();
    if (local.z != position.z) {
        // Without the flag, the z change would make OnTransformChanged derive anchored_ from the
        // old x and y, losing the value just stored.
        applying_ = true;
        SetLocalPosition(Vector3(local.x, local.y, position.z));
        applying_ = false;
    }
    ApplyPosition();
}

void RectTransform::SetSizeDelta(Vector2 size) {
    sizeDelta_ = size;
    // The pivot's place does not depend on the size, so only the children need placing again.
    RectChanged();
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 shift = offset - offsetMin();
    sizeDelta_ -= shift;
    // Moves the pivot just enough to hold the upper-right corner. With size 100, position 0 and
    // pivot 0.5, going from -50 to -30 shifts by 20: size 80, position 10, upper corner still 50.
    anchored_ += shift * (Vec2::one - pivot_);
    RebuildLayout();
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 shift = offset - offsetMax();
    sizeDelta_ += shift;
    anchored_ += shift * pivot_;
    RebuildLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    // Solves the size formula in rect() for the delta: 150 wanted in a parent of 200 with anchors
    // 0 and 1 stores -50.
    sizeDelta_[i] = size - ParentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]);
    RectChanged();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool far = edge == Edge::Top || edge == Edge::Right;
    const float anchor = far ? 1.0f : 0.0f;
    anchorMin_[i] = anchor;
    anchorMax_[i] = anchor;
    sizeDelta_[i] = size;
    // Right edge, inset 10, size 40, pivot 0.5 gives -10 - 20 = -30, which puts the rect's right
    // side 10 inside the parent. The other axis keeps its values.
    anchored_[i] = far ? -inset - size * (1.0f - pivot_[i]) : inset + size * pivot_[i];
    RebuildLayout();
}

}  // namespace engine
