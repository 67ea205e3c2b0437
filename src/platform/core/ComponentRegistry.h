#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// The live components of one engine that are a given type (a class, a base or
// an interface), in the order a scene walk meets them: by their object's
// creation, then by their place on the object. Kept up to date as components
// come and go, so finding the first active one does not walk the scene.
class ComponentRegistry {
public:
    struct Entry {
        std::uint64_t objectSequence;
        std::uint64_t order;
        Component* component;
        void* typed;  // the component seen as the registry's type
    };

    // `cast` answers the component as the registry's type, or null.
    explicit ComponentRegistry(void* (*cast)(Component&)) : cast_(cast) {}

    void* Cast(Component& component) const { return cast_(component); }
    // Adds in walk order; `typed` is Cast(component).
    void Insert(Component& component, void* typed);
    // Appends a component known to come after every entry (the initial scan).
    void Append(Component& component, void* typed);
    void Erase(const Component& component);

    const std::vector<Entry>& entries() const { return entries_; }

private:
    void* (*cast_)(Component&);
    std::vector<Entry> entries_;
};

// The registries that the components of one concrete class belong to, found
// once per class: `checked` counts the engine's registries already tested.
struct ComponentMembership {
    std::vector<ComponentRegistry*> registries;
    std::size_t checked = 0;
};

}  // namespace engine
