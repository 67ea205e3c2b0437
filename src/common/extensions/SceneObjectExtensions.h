#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

// Shortcuts on scene objects and components.

class SceneObjectExtensions {
public:
    template <class T>
    static T* GC(const engine::GameObject& obj) {
        return obj.GetComponent<T>();
    }
    template <class T>
    static T* GC(const engine::Component& obj) {
        return obj.GetComponent<T>();
    }

    template <class T>
    static std::vector<T*> GCs(const engine::GameObject& obj) {
        return obj.GetComponents<T>();
    }
    template <class T>
    static std::vector<T*> GCs(const engine::Component& obj) {
        return obj.gameObject().GetComponents<T>();
    }

    // In the object or its children, depth first.
    template <class T>
    static T* GCIC(const engine::GameObject& obj, bool includeInactive = false) {
        return obj.GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    static T* GCIC(const engine::Component& obj, bool includeInactive = false) {
        return obj.GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    static std::vector<T*> GCsIC(const engine::GameObject& obj, bool includeInactive = false) {
        return obj.GetComponentsInChildren<T>(includeInactive);
    }
    template <class T>
    static std::vector<T*> GCsIC(const engine::Component& obj, bool includeInactive = false) {
        return obj.gameObject().GetComponentsInChildren<T>(includeInactive);
    }

    // In the object or its parents, nearest first.
    template <class T>
    static T* GCIP(const engine::GameObject& obj, bool includeInactive = false) {
        return obj.GetComponentInParent<T>(includeInactive);
    }
    template <class T>
    static T* GCIP(const engine::Component& obj, bool includeInactive = false) {
        return obj.GetComponentInParent<T>(includeInactive);
    }
    template <class T>
    static std::vector<T*> GCsIP(const engine::GameObject& obj, bool includeInactive = false) {
        std::vector<T*> out;
        for (const engine::Transform* t = &obj.transform(); t != nullptr; t = t->parent()) {
            const engine::GameObject& go = t->gameObject();
            if (!includeInactive && !go.activeInHierarchy()) continue;
            go.GetComponents(out);
        }
        return out;
    }
    template <class T>
    static std::vector<T*> GCsIP(const engine::Component& obj, bool includeInactive = false) {
        return GCsIP<T>(obj.gameObject(), includeInactive);
    }

    // act(child, index) for each direct child, in order; the children are taken
    // before the first call, so act may reparent them.
    static void ForEachChild(const engine::GameObject& obj,
                      const std::function<void(engine::GameObject&, int)>& act);
    static void ForEachChild(const engine::Transform& obj,
                      const std::function<void(engine::Transform&, int)>& act);

    // The direct children, as they are now.
    static std::vector<engine::Transform*> Children(const engine::Transform& transform);

    // A new object under obj that keeps its world placement (the origin).
    static engine::GameObject* CreateChild(engine::GameObject& obj, std::string_view name);

    // obj's layer and, with includeChildren, that of every descendant.
    static void SetLayer(engine::GameObject& obj, int layer, bool includeChildren);

    static void Destroy(engine::Object* obj);
    static void Destroy(engine::Object* obj, float delay);
};
