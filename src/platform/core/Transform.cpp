/*
 * Keeps the transform tree and converts between local and world space. Local values are what is
 * stored: a write ends in LocalChanged, which marks the node and its subtree dirty, and the next
 * matrix read rebuilds what it needs. World setters convert through the parent and store a local
 * value. Child lists hold non-owning pointers and may contain null gaps, so indexed access closes
 * the gaps first and other walks skip them. Changes to the tree also bump counters on the current
 * engine, which lets it notice them.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {

namespace {

// A child's place among its siblings when its own record is stale (the
// engine erased a sibling directly): looked for from the old place outwards.
std::size_t FindSibling(const std::vector<Transform*>& siblings, const Transform* child, std::size_t hint) {
    const std::size_t n = siblings.size();
    if (n == 0) return n;
    // The list may have shrunk since the hint was recorded.
    if (hint >= n) hint = n - 1;
    // With 8 siblings and hint 5 the order is 5, 4, 6, 3, 7, 2, 1, 0. A return value of n means
    // the child is not in the list.
    for (std::size_t k = 0; k <= n; ++k) {
        if (hint >= k && siblings[hint - k] == child) return hint - k;
        if (hint + k < n && siblings[hint + k] == child) return hint + k;
        if (hint < k && hint + k >= n) break;
    }
    return n;
}

}  // namespace

// The engine unlinks hierarchies before freeing them, so nothing to do here.
Transform::~Transform() = default;

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf is true for the node itself, so self-parenting is refused too. A cycle would make
    // the walks up the parent chain endless.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Debug::LogError("Cannot parent '" + name() + "' under its own descendant '" + parent->name() + "'");
        return;
    }
    GameObject& go = gameObject();
    // The active state and the world pose depend on the old parent, so both are read before the
    // links change.
    const bool wasActive = go.activeInHierarchy();
    Vector3 worldPosition{0.0f};
    Quaternion worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 worldScale{1.0f};
    if (worldPositionStays) {
        worldPosition = position();
        worldRotation = rotation();
        worldScale = lossyScale();
    }
    // Taken before parent_ is replaced, so that leaving a rect parent counts as well as joining
    // one.
    const bool rectInvolved = isRect_ || (parent_ != nullptr && parent_->isRect_) ||
                              (parent != nullptr && parent->isRect_);
    if (parent_ != nullptr) parent_->RemoveChild(*this);
    parent_ = parent;
    if (parent_ != nullptr) parent_->AddChild(*this);
    if (worldPositionStays) {
        if (parent_ != nullptr) {
            // World values become local to the new parent. Under an unrotated parent at x = 10
            // with scale 2, world x = 14 becomes local (14 - 10) / 2 = 2, and world scale 1
            // becomes 0.5. A parent axis scaled to zero cannot be undone and yields 0.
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
    // Needed even when the local values were kept, because the cached world matrix was built from
    // the old parent.
    LocalChanged();
    if (Engine* engine = Engine::TryCurrent()) {
        ++engine->hierarchyVersion_;
        if (rectInvolved) ++engine->rectHierarchyVersion_;
        // A tree put under a parent follows it into its scene; one detached to the top level stays
        // in the scene it had.
        if (parent_ != nullptr && parent_->gameObject().scene() != go.scene()) {
            engine->MoveTreeToScene(go, parent_->gameObject().scene());
        }
        // Compared with the state before the move, so the engine is called just when the new place
        // in the tree changes the answer.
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

void Transform::RemoveChild(Transform& child) {
    // The recorded index is trusted if that slot really holds the child; otherwise the list is
    // searched around it.
    std::size_t at = child.siblingIndex_;
    if (at >= children_.size() || children_[at] != &child) at = FindSibling(children_, &child, at);
    if (at >= children_.size()) return;
    if (at + 1 < children_.size()) {
        // A gap rather than a shift: the siblings after it keep their places,
        // so a child leaving from the middle of a long list costs O(1).
        children_[at] = nullptr;
        ++gaps_;
        return;
    }
    children_.pop_back();
    // Gaps left at the end go too, which keeps back() a real child. Removing C from [A, null, C]
    // leaves [A] and lowers gaps_ from 1 to 0.
    while (!children_.empty() && children_.back() == nullptr) {
        children_.pop_back();
        --gaps_;
    }
}

void Transform::AddChild(Transform& child) {
    // Bounds the waste when children keep coming and going: 3 gaps in 5 slots are closed (6 > 5),
    // 2 are left for later (4 < 5).
    if (gaps_ * 2 > children_.size()) CloseGapsNow();
    child.siblingIndex_ = children_.size();
    children_.push_back(&child);
}

// Const because it alters just the mutable bookkeeping: the children and their order stay the
// same. Erasing shifts the later siblings, so their records are renumbered before the gap count is
// reset.
void Transform::CloseGapsNow() const {
    std::erase(children_, nullptr);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->siblingIndex_ = i;
    gaps_ = 0;
}

Transform* Transform::GetChild(int index) const {
    // Closing the gaps first makes the index count real children and the result non-null.
    CloseGaps();
    if (index < 0 || index >= childCount()) throw std::out_of_range("Transform child out of bounds");
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) return 0;
    parent_->CloseGaps();
    const auto& siblings = parent_->children_;
    // The record is checked against the list before use and repaired when it is stale.
    if (siblingIndex_ >= siblings.size() || siblings[siblingIndex_] != this)
        siblingIndex_ = FindSibling(siblings, this, siblingIndex_);
    return static_cast<int>(siblingIndex_);
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) return;
    // The renumbering loop below dereferences each entry, so no gap may remain.
    parent_->CloseGaps();
    auto& siblings = parent_->children_;
    // The node is taken out first, so index means its place in the final list: moving A to 1 in
    // [A, B, C] gives [B, A, C].
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    // Rare: every sibling's record is made exact again.
    for (std::size_t i = 0; i < siblings.size(); ++i) siblings[i]->siblingIndex_ = i;
    // UI draws siblings in this order.
    if (Engine* engine = Engine::TryCurrent(); engine != nullptr && (isRect_ || parent_->isRect_))
        ++engine->rectHierarchyVersion_;
}

void Transform::SetAsLastSibling() {
    // The count is one past the last index. With 3 children it passes 3, and SetSiblingIndex
    // clamps that to 2 once this node is taken out.
    if (parent_ != nullptr) SetSiblingIndex(parent_->childCount());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

// Walks down one path part at a time and takes the first child with a matching name, without
// backtracking: if the first "Hand" has no "Stack", a second "Hand" is not tried. An empty path
// returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Skips the empty parts made by leading, trailing or doubled slashes, so "Hand//Stack"
        // equals "Hand/Stack".
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child != nullptr && child->name() == part) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

// SetParent removes the child from this list, which is what ends the loop. Working from the back
// makes each removal a pop instead of a gap, and the children keep their world pose.
void Transform::DetachChildren() {
    CloseGaps();
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    LocalChanged();
}

void Transform::SetLocalRotation(Quaternion q) {
    // Kept at unit length, since the rotation products and inverses built on it assume that.
    localRotation_ = glm::normalize(q);
    LocalChanged();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    LocalChanged();
}

// Writes both values before one LocalChanged, so the subtree is marked once.
void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    LocalChanged();
}

Vector3 Transform::position() const {
    if (parent_ == nullptr) return localPosition_;
    // Column 3 of a GLM matrix holds the translation.
    return Vector3(localToWorldMatrix()[3]);
}

void Transform::SetPosition(Vector3 p) {
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(p) : p;
    LocalChanged();
}

Quaternion Transform::rotation() const {
    if (parent_ == nullptr) return localRotation_;
    // Composed up the parent chain rather than taken from the matrix, where scale is mixed in.
    return parent_->rotation() * localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    q = glm::normalize(q);
    localRotation_ = parent_ != nullptr ? glm::normalize(Inverse(parent_->rotation()) * q) : q;
    LocalChanged();
}

// Both conversions depend on the parent alone, so setting the position does not disturb the
// rotation just set.
void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetRotation(q);
    SetPosition(p);
}

// Multiplies scales axis by axis up the chain and ignores rotation, so it is an approximation when
// a rotated child sits under a non-uniformly scaled parent.
Vector3 Transform::lossyScale() const {
    if (parent_ == nullptr) return localScale_;
    return parent_->lossyScale() * localScale_;
}

const Matrix4x4& Transform::RecomputeWorld() const {
    // A parent's move leaves the local part as it was: only the product is new.
    if (localDirty_) {
        localMatrix_ = TRS(localPosition_, localRotation_, localScale_);
        localDirty_ = false;
    }
    // Asking through the parent's accessor refreshes dirty ancestors first. That upholds the rule
    // MarkDirty relies on: a clean node has clean parents.
    localToWorld_ = parent_ != nullptr ? parent_->localToWorldMatrix() * localMatrix_ : localMatrix_;
    worldDirty_ = false;
    // Counted per rebuild, so several writes between two reads raise the version once.
    ++const_cast<Transform*>(this)->version_;
    return localToWorld_;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

// With w = 1 the translation applies; TransformVector uses w = 0 to leave it out.
Vector3 Transform::TransformPoint(Vector3 p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    // Undo translation, rotation and scale in turn; exact for the usual
    // (non-skewed) hierarchies and cheaper than a matrix inverse.
    Vector3 local = Inverse(rotation()) * (p - position());
    // An axis with zero scale has no inverse, so its coordinate becomes 0 instead of infinity or
    // NaN.
    Vector3 s = lossyScale();
    return Vector3(s.x != 0.0f ? local.x / s.x : 0.0f, s.y != 0.0f ? local.y / s.y : 0.0f,
                   s.z != 0.0f ? local.z / s.z : 0.0f);
}

// Undoes rotation alone, so the length of the vector is kept.
Vector3 Transform::InverseTransformDirection(Vector3 d) const { return Inverse(rotation()) * d; }

Vector3 Transform::TransformVector(Vector3 v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0.0f)); }

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    Vector3 local = Inverse(rotation()) * v;
    Vector3 s = lossyScale();
    return Vector3(s.x != 0.0f ? local.x / s.x : 0.0f, s.y != 0.0f ? local.y / s.y : 0.0f,
                   s.z != 0.0f ? local.z / s.z : 0.0f);
}

// Self turns the step by this rotation but does not scale it, so a step of 1 covers 1 world unit
// at whatever scale.
void Transform::Translate(Vector3 translation, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    Quaternion delta = Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // A delta on the right turns about the object's own axes; on the left, as below, about the
        // world axes.
        SetLocalRotation(localRotation_ * delta);
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
    Quaternion delta = AngleAxis(degrees, axis);
    SetRotation(relativeTo == Space::Self ? rotation() * delta : delta * rotation());
}

// Swings the offset from the point, then turns the object by the same delta so it keeps its facing
// relative to the point. Half a turn about y around the origin takes (2, 0, 0) to (-2, 0, 0).
void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion delta = AngleAxis(degrees, axis);
    SetPosition(point + delta * (position() - point));
    SetRotation(delta * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 forward = worldPosition - position();
    // A target closer than about 1e-6 units (1e-12 squared) gives no usable direction, so the
    // rotation is left alone.
    if (SqrMagnitude(forward) < 1e-12f) return;
    SetRotation(LookRotation(forward, worldUp));
}

void Transform::MarkDirty() {
    // Called before the early return, so the hook also hears of writes to a node that is already
    // dirty.
    OnTransformChanged();
    // A clean child implies a clean parent, so a dirty node's subtree is dirty already.
    if (worldDirty_) return;
    worldDirty_ = true;
    for (Transform* child : children_) {
        if (child != nullptr) child->MarkDirty();
    }
}

// Takes over the place of other in the tree: its children, its local values and its slot in the
// parent's list. Replacing the pointer in that same slot keeps the copied siblingIndex_ valid.
void Transform::CopyFrom(Transform& other) {
    parent_ = other.parent_;
    children_ = std::move(other.children_);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    other.children_.clear();
    gaps_ = std::exchange(other.gaps_, 0);
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    siblingIndex_ = other.siblingIndex_;
    if (parent_ != nullptr) std::replace(parent_->children_.begin(), parent_->children_.end(), &other, this);
    for (Transform* child : children_) {
        if (child != nullptr) child->parent_ = this;
    }
    other.parent_ = nullptr;
    // Cleared on purpose: with the flag set, MarkDirty would return early and adopted children
    // with clean matrices would not be marked.
    worldDirty_ = false;
    LocalChanged();
    if (Engine* engine = Engine::TryCurrent()) ++engine->rectHierarchyVersion_;
}

}  // namespace engine
