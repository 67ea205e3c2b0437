#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {

// The engine unlinks hierarchies before freeing them, so nothing to do here.
Transform::~Transform() = default;

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Debug::LogError("Cannot parent '" + name() + "' under its own descendant '" + parent->name() + "'");
        return;
    }
    GameObject& go = gameObject();
    const bool wasActive = go.activeInHierarchy();
    Vector3 worldPosition{0.0f};
    Quaternion worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 worldScale{1.0f};
    if (worldPositionStays) {
        worldPosition = position();
        worldRotation = rotation();
        worldScale = lossyScale();
    }
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_ != nullptr) parent_->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_ != nullptr) {
            localPosition_ = parent_->InverseTransformPoint(worldPosition);
            localRotation_ = glm::normalize(Inverse(parent_->rotation()) * worldRotation);
            Vector3 parentScale = parent_->lossyScale();
            localScale_ = Vector3(parentScale.x != 0.0f ? worldScale.x / parentScale.x : 0.0f,
                                  parentScale.y != 0.0f ? worldScale.y / parentScale.y : 0.0f,
                                  parentScale.z != 0.0f ? worldScale.z / parentScale.z : 0.0f);
        } else {
            localPosition_ = worldPosition;
            localRotation_ = worldRotation;
            localScale_ = worldScale;
        }
    }
    MarkDirty();
    if (Engine* engine = Engine::TryCurrent()) {
        ++engine->hierarchyVersion_;
        if (parent_ != nullptr && parent_->gameObject().scene() != go.scene()) {
            engine->MoveTreeToScene(go, parent_->gameObject().scene());
        }
        const bool isActive = go.activeInHierarchy();
        if (wasActive && !isActive) engine->DeactivateTree(go);
        if (!wasActive && isActive) engine->ActivateTree(go);
    }
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) throw std::out_of_range("Transform child out of bounds");
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_ != nullptr) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->name() == part) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

Vector3 Transform::position() const {
    if (parent_ == nullptr) return localPosition_;
    return Vector3(localToWorldMatrix()[3]);
}

void Transform::SetPosition(Vector3 p) {
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(p) : p;
    MarkDirty();
}

Quaternion Transform::rotation() const {
    if (parent_ == nullptr) return localRotation_;
    return parent_->rotation() * localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    q = glm::normalize(q);
    localRotation_ = parent_ != nullptr ? glm::normalize(Inverse(parent_->rotation()) * q) : q;
    MarkDirty();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetRotation(q);
    SetPosition(p);
}

Vector3 Transform::lossyScale() const {
    if (parent_ == nullptr) return localScale_;
    return parent_->lossyScale() * localScale_;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        Matrix4x4 local = TRS(localPosition_, localRotation_, localScale_);
        localToWorld_ = parent_ != nullptr ? parent_->localToWorldMatrix() * local : local;
        worldDirty_ = false;
        ++const_cast<Transform*>(this)->version_;
    }
    return localToWorld_;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::TransformPoint(Vector3 p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    // Undo translation, rotation and scale in turn; exact for the usual
    // (non-skewed) hierarchies and cheaper than a matrix inverse.
    Vector3 local = Inverse(rotation()) * (p - position());
    Vector3 s = lossyScale();
    return Vector3(s.x != 0.0f ? local.x / s.x : 0.0f, s.y != 0.0f ? local.y / s.y : 0.0f,
                   s.z != 0.0f ? local.z / s.z : 0.0f);
}

Vector3 Transform::InverseTransformDirection(Vector3 d) const { return Inverse(rotation()) * d; }

Vector3 Transform::TransformVector(Vector3 v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0.0f)); }

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    Vector3 local = Inverse(rotation()) * v;
    Vector3 s = lossyScale();
    return Vector3(s.x != 0.0f ? local.x / s.x : 0.0f, s.y != 0.0f ? local.y / s.y : 0.0f,
                   s.z != 0.0f ? local.z / s.z : 0.0f);
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    Quaternion delta = Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * delta);
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
    Quaternion delta = AngleAxis(degrees, axis);
    SetRotation(relativeTo == Space::Self ? rotation() * delta : delta * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion delta = AngleAxis(degrees, axis);
    SetPosition(point + delta * (position() - point));
    SetRotation(delta * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 forward = worldPosition - position();
    if (SqrMagnitude(forward) < 1e-12f) return;
    SetRotation(LookRotation(forward, worldUp));
}

std::uint64_t Transform::version() const {
    localToWorldMatrix();
    return version_;
}

void Transform::MarkDirty() {
    OnTransformChanged();
    // A clean child implies a clean parent, so a dirty node's subtree is dirty already.
    if (worldDirty_) return;
    worldDirty_ = true;
    for (Transform* child : children_) child->MarkDirty();
}

void Transform::CopyFrom(Transform& other) {
    parent_ = other.parent_;
    children_ = std::move(other.children_);
    other.children_.clear();
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    if (parent_ != nullptr) std::replace(parent_->children_.begin(), parent_->children_.end(), &other, this);
    for (Transform* child : children_) child->parent_ = this;
    other.parent_ = nullptr;
    worldDirty_ = false;
    MarkDirty();
}

}  // namespace engine
