#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale in a hierarchy. Local values are stored; the
// world matrix is cached and recomputed lazily when this or a parent moves.
class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    // hierarchy
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const {
        CloseGaps();
        return static_cast<int>(children_.size());
    }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const {
        CloseGaps();
        return children_;
    }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    // A descendant by slash-separated path of child names ("Hand/Stack").
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    // local
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Euler(degrees)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    void SetLocalPositionAndRotation(Vector3 p, Quaternion q);

    // world
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Euler(degrees)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }
    void SetForward(Vector3 forward) { SetRotation(LookRotation(forward)); }

    // Inline while clean: asked many times per frame for every moving thing.
    const Matrix4x4& localToWorldMatrix() const { return worldDirty_ ? RecomputeWorld() : localToWorld_; }
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const;
    Vector3 TransformVector(Vector3 v) const;
    Vector3 InverseTransformVector(Vector3 v) const;

    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vec3::up);
    void LookAt(const Transform& target, Vector3 worldUp = Vec3::up) { LookAt(target.position(), worldUp); }

    // Bumped on every change of this transform or a parent; lets caches (renderers,
    // colliders) skip work when nothing moved.
    std::uint64_t version() const {
        if (worldDirty_) RecomputeWorld();
        return version_;
    }

    // A RectTransform (set once by its constructor; lets the engine tell the UI
    // about hierarchy changes without a cast).
    bool isRect() const { return isRect_; }

protected:
    bool isRect_ = false;
    // Hook for RectTransform, which keeps its own layout data in step.
    virtual void OnTransformChanged() {}

private:
    friend class GameObject;
    friend class Engine;
    void MarkDirty();
    const Matrix4x4& RecomputeWorld() const;
    // After a write to the local position, rotation or scale.
    void LocalChanged() {
        localDirty_ = true;
        MarkDirty();
    }
    void CopyFrom(Transform& other);  // when a RectTransform replaces a Transform
    void RemoveChild(Transform& child);
    void AddChild(Transform& child);
    void CloseGaps() const {
        if (gaps_ != 0) CloseGapsNow();
    }
    void CloseGapsNow() const;

    Transform* parent_ = nullptr;
    // In sibling order. A child that leaves from the middle leaves a null gap,
    // closed before anyone reads the list (or when gaps are half of it), so
    // each child's siblingIndex_ stays its exact place and leaving is O(1).
    mutable std::vector<Transform*> children_;
    mutable std::size_t gaps_ = 0;
    mutable std::size_t siblingIndex_ = 0;
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
    mutable Matrix4x4 localToWorld_{1.0f};
    // TRS of the local fields, kept while only a parent moves.
    mutable Matrix4x4 localMatrix_{1.0f};
    mutable bool worldDirty_ = true;
    mutable bool localDirty_ = true;
    std::uint64_t version_ = 0;
};

}  // namespace engine
