/*
 * Walks and edits the object hierarchy through engine::Transform. Both ForEachChild overloads loop
 * over the vector that Children returns, while SetLayer recurses through the descendants.
 */
#include "common/extensions/SceneObjectExtensions.h"

#include "platform/core/Object.h"

void SceneObjectExtensions::ForEachChild(const engine::GameObject& obj,
                  const std::function<void(engine::GameObject&, int)>& act) {
    // The copy holds plain pointers, so act must not free a child that is still to come.
    const std::vector<engine::Transform*> children = Children(obj.transform());
    for (std::size_t i = 0; i < children.size(); ++i)
        act(children[i]->gameObject(), static_cast<int>(i));
}

void SceneObjectExtensions::ForEachChild(const engine::Transform& obj,
                  const std::function<void(engine::Transform&, int)>& act) {
    const std::vector<engine::Transform*> children = Children(obj);
    for (std::size_t i = 0; i < children.size(); ++i) act(*children[i], static_cast<int>(i));
}

std::vector<engine::Transform*> SceneObjectExtensions::Children(const engine::Transform& transform) {
    return transform.children();
}

engine::GameObject* SceneObjectExtensions::CreateChild(engine::GameObject& obj, std::string_view name) {
    engine::GameObject* child = engine::GameObject::Create(name);
    // Keeping the world placement shifts the local one: under an unrotated, unscaled parent at (5,
    // 0, 0) the child gets local position (-5, 0, 0).
    child->transform().SetParent(&obj.transform(), true);
    return child;
}

void SceneObjectExtensions::SetLayer(engine::GameObject& obj, int layer, bool includeChildren) {
    obj.SetLayer(layer);
    // Without includeChildren the descendants keep their own layers.
    if (!includeChildren) return;
    for (engine::Transform* child : obj.transform().children())
        SetLayer(child->gameObject(), layer, true);
}

void SceneObjectExtensions::Destroy(engine::Object* obj) {
    // The qualified name matters: a plain Destroy(obj) would call this method again without end.
    engine::Object::Destroy(obj);
}

void SceneObjectExtensions::Destroy(engine::Object* obj, float delay) {
    engine::Object::Destroy(obj, delay);
}
