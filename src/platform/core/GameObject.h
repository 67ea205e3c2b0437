#pragma once
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace engine {

class Scene;
class Rigidbody;
class PhysicsWorld;

template <class T>
concept ComponentType = std::derived_from<T, Component>;

namespace detail {
template <class T>
constexpr int ExecutionOrderOf() {
    if constexpr (requires { T::kExecutionOrder; }) {
        return T::kExecutionOrder;
    } else {
        return 0;
    }
}

// Whether T overrides a callback of each kind. A callback T redeclares out of
// reach (private, or hidden by an overload) counts as overridden.
template <class T>
constexpr bool ListensForContacts() {
    return OverridesOnTriggerEnter<T>() || OverridesOnTriggerExit<T>() || OverridesOnCollisionEnter<T>() ||
           OverridesOnCollisionExit<T>();
}
template <class T>
constexpr bool ListensForVisibility() {
    return OverridesOnBecameVisible<T>() || OverridesOnBecameInvisible<T>();
}
template <class T>
constexpr bool ListensForPointer() {
    return OverridesOnPointerEnter<T>() || OverridesOnPointerExit<T>() || OverridesOnPointerDown<T>() ||
           OverridesOnPointerUp<T>();
}
}  // namespace detail

// A named node of a scene: a Transform plus a bag of components. Created in
// the active scene (or under a parent's scene); owned by the engine and freed
// at the end of the frame in which it is destroyed.
class GameObject final : public Object {
public:
    // A new object in the active scene, optionally under a parent.
    static GameObject* Create(std::string_view name = "GameObject", Transform* parent = nullptr);
    // First active object of the loaded scenes with this name; a path with '/'
    // walks from a root object down.
    static GameObject* Find(std::string_view name);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    static GameObject* FindWithTag(std::string_view tag);

    ~GameObject() override;

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;

    const std::string& tag() const { return tag_; }
    void SetTag(std::string_view tag) { tag_ = tag; }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool isDestroying() const { return destroying_; }

    // Adds a component. Outside a build scope its Awake (and OnEnable, when
    // active) run inside this call; inside one they run when the scope closes.
    // Adding a Transform subtype (RectTransform) replaces the Transform.
    template <ComponentType T>
    T* AddComponent() {
        if constexpr (std::derived_from<T, Transform>) {
            if (auto* existing = dynamic_cast<T*>(transform_)) return existing;
            auto owned = std::make_unique<T>();
            T* raw = owned.get();
            ReplaceTransform(std::move(owned));
            return raw;
        } else {
            auto owned = std::make_unique<T>();
            T* raw = owned.get();
            if constexpr (std::derived_from<T, Behaviour>) {
                static_cast<Behaviour*>(raw)->executionOrder_ = detail::ExecutionOrderOf<T>();
                static_cast<Behaviour*>(raw)->frameCallbacks_ = detail::FrameCallbacksOf<T>();
                if constexpr (detail::ListensForContacts<T>()) {
                    static_cast<Behaviour*>(raw)->listensForContacts_ = true;
                    ++contactListeners_;
                }
                if constexpr (detail::ListensForPointer<T>()) static_cast<Behaviour*>(raw)->listensForPointer_ = true;
                if constexpr (detail::ListensForVisibility<T>()) {
                    static_cast<Behaviour*>(raw)->listensForVisibility_ = true;
                    ++visibilityListeners_;
                }
            }
            Attach(std::move(owned));
            return raw;
        }
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if constexpr (std::is_same_v<T, Behaviour>) {
                if (c->behaviour_ != nullptr) return c->behaviour_;
            } else if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if constexpr (std::is_same_v<T, Behaviour>) {
                if (c->behaviour_ != nullptr) out.push_back(c->behaviour_);
            } else if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    // Depth-first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // This object, then its parents.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Attached behaviours that override a trigger or collision callback.
    int contactListenerCount() const { return contactListeners_; }
    // Live behaviours that override a visibility callback.
    int visibilityListenerCount() const { return visibilityListeners_; }
    // The first enabled Rigidbody on this object (not its parents), kept by the
    // physics world so that a collider finds its body without a cast per component.
    Rigidbody* enabledRigidbody() const { return rigidbody_; }

private:
    friend class Engine;
    friend class Transform;
    friend class Object;
    friend class PhysicsWorld;
    explicit GameObject(std::string_view name);

    void Attach(std::unique_ptr<Component> component);
    void ReplaceTransform(std::unique_ptr<Transform> replacement);
    void RemoveComponent(Component* component);

    // What the physics step and the hierarchy walks read of every object, side
    // by side, so that each object costs them one cache line.
    Transform* transform_ = nullptr;
    Rigidbody* rigidbody_ = nullptr;
    int layer_ = 0;
    int contactListeners_ = 0;
    int visibilityListeners_ = 0;
    bool activeSelf_ = true;
    bool destroying_ = false;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    std::string tag_ = "Untagged";
    std::uint64_t sequence_ = 0;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* found = GetComponent<T>()) return found;
    for (Transform* child : transform_->children()) {
        if (auto* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    GetComponents(out);
    for (Transform* child : transform_->children()) {
        child->gameObject().GetComponentsInChildren(out, includeInactive);
    }
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (!includeInactive && !go.activeInHierarchy()) continue;
        if (auto* found = go.GetComponent<T>()) return found;
    }
    return nullptr;
}

// Component forwarding, defined here where GameObject is complete.
template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
void Component::GetComponents(std::vector<T*>& out) const { gameObject_->GetComponents(out); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    gameObject_->GetComponentsInChildren(out, includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
bool Component::TryGetComponent(T*& out) const { return gameObject_->TryGetComponent(out); }

}  // namespace engine
