#pragma once
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace engine {

// A Transform laid out in its parent's rectangle. Anchors (0..1 of the parent
// rect) say where the corners attach; sizeDelta is the size beyond the anchor
// span; anchoredPosition places the pivot relative to the anchor point. The
// layout is kept current eagerly: changing a rect moves and resizes the
// children at once, so reads never see a stale layout. Setting the local or
// world position directly moves the anchored position with it.
//
// An object gets one with AddComponent<RectTransform>(), which replaces its
// Transform.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() { isRect_ = true; }
    ~RectTransform() override;

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 anchor);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot);
    Vector2 anchoredPosition() const { return anchored_; }
    void SetAnchoredPosition(Vector2 position);
    Vector3 anchoredPosition3D() const { return Vector3(anchored_, localPosition().z); }
    void SetAnchoredPosition3D(Vector3 position);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 size);
    // Lower-left and upper-right corners relative to their anchors.
    Vector2 offsetMin() const { return anchored_ - sizeDelta_ * pivot_; }
    void SetOffsetMin(Vector2 offset);
    Vector2 offsetMax() const { return anchored_ + sizeDelta_ * (Vec2::one - pivot_); }
    void SetOffsetMax(Vector2 offset);

    // The rectangle in local space (the pivot at the origin).
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 (&corners)[4]) const;
    void GetWorldCorners(Vector3 (&corners)[4]) const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rect to one edge of the parent, `inset` from it, `size` long.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Bumped whenever the rect's size, anchors or pivot (or a parent's) change;
    // with the Transform version it tells a drawer when to rebuild geometry.
    std::uint64_t layoutVersion() const { return layoutVersion_; }

    // Re-applies the layout of this rect and everything below it.
    void RebuildLayout();

protected:
    void OnTransformChanged() override;

private:
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    void ApplyPosition();
    void DeriveAnchoredPosition();
    void RectChanged();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchored_{0.0f, 0.0f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    // What the layout last agreed with, to tell our own moves from others'.
    Transform* syncedParent_ = nullptr;
    Vector3 syncedLocal_{0.0f};
    bool applying_ = false;
    std::uint64_t layoutVersion_ = 1;
    mutable Rect cachedRect_;
    mutable std::uint64_t cachedRectVersion_ = 0;
    mutable const Transform* cachedRectParent_ = nullptr;
};

}  // namespace engine
