#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace engine {

class Behaviour;
class GameObject;
class Transform;
class ComponentRegistry;
struct ComponentMembership;

// Something attached to a GameObject. Templates that need GameObject are
// defined in GameObject.h; include that (or platform/Prelude.h) to use them.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    const std::string& name() const override;
    void SetName(std::string_view name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T> T* GetComponent() const;
    template <class T> void GetComponents(std::vector<T*>& out) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> bool TryGetComponent(T*& out) const;

    bool isDestroying() const { return destroying_; }
    // This component as a Behaviour, or null; known from the moment it is attached.
    Behaviour* asBehaviour() const { return behaviour_; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    friend class ComponentRegistry;
    std::uint64_t registryObjectSequence() const { return registryObjectSequence_; }
    std::uint64_t registryOrder() const { return registryOrder_; }

    GameObject* gameObject_ = nullptr;
    // This component as a Behaviour, or null: set once on attach, so walks
    // over an object's behaviours (activation, destruction) cast nothing.
    Behaviour* behaviour_ = nullptr;
    // Where find-by-type registries keep this component (set by the engine).
    ComponentMembership* membership_ = nullptr;
    std::uint64_t registryObjectSequence_ = 0;
    std::uint64_t registryOrder_ = 0;
    bool destroying_ = false;
};

}  // namespace engine
