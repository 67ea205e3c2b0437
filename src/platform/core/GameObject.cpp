/*
 * Keeps one object's own state (its owned components, active flag, layer and tag) and looks
 * objects up by name or tag. Changes are made locally first, then passed to the current Engine,
 * which runs activation walks and registers components. The Transform sits at the front of the
 * component list, and parent links between Transforms decide whether an object counts as active.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace engine {

GameObject::GameObject(std::string_view name) {
    Object::SetName(name);
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = this;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

// Popping one at a time fixes this order, which the vector's own destructor does not promise.
GameObject::~GameObject() {
    // Components go last-added first; the Transform, added first, goes last.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string_view name, Transform* parent) {
    return Engine::Current().CreateObject(name, parent);
}

// "a/b/c" splits into "a", matched against root objects only, and "b/c", searched below that root;
// if that fails, the next root named "a" is tried. Without a slash, an object at any depth
// matches.
GameObject* GameObject::Find(std::string_view name) {
    Engine& engine = Engine::Current();
    std::size_t slash = name.find('/');
    std::string_view first = name.substr(0, slash);
    for (const auto& go : engine.objects()) {
        if (go->destroying_ || !go->activeInHierarchy() || go->name() != first) continue;
        if (slash == std::string_view::npos) return go.get();
        if (go->transform().parent() != nullptr) continue;
        Transform* found = go->transform().Find(name.substr(slash + 1));
        if (found != nullptr && found->gameObject().activeInHierarchy()) return &found->gameObject();
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    for (const auto& go : Engine::Current().objects()) {
        if (!go->destroying_ && go->activeInHierarchy() && go->tag_ == tag) found.push_back(go.get());
    }
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (const auto& go : Engine::Current().objects()) {
        if (!go->destroying_ && go->activeInHierarchy() && go->tag_ == tag) return go.get();
    }
    return nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    const bool now = activeInHierarchy();
    // Under an inactive parent both values are false, so only the flag is stored and no callbacks
    // are walked.
    if (was == now || destroying_) return;
    Engine& engine = Engine::Current();
    if (now) {
        engine.ActivateTree(*this);
    } else {
        engine.DeactivateTree(*this);
    }
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
        if (!t->gameObject().activeSelf_) return false;
    }
    return true;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogError("A game object can only be in one layer. The layer needs to be in the range [0...31]");
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    // Without an engine the layer is still set; there is just no version to bump.
    if (Engine* engine = Engine::TryCurrent()) ++engine->layerVersion_;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    // Taken before the move, which leaves the pointer null.
    Component& added = *component;
    components_.push_back(std::move(component));
    Engine::Current().OnComponentAttached(added);
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    replacement->gameObject_ = this;
    // Must come before the front slot is overwritten, as that destroys the old Transform and
    // leaves outside pointers to it dangling.
    replacement->CopyFrom(*transform_);
    transform_ = replacement.get();
    components_.front() = std::move(replacement);
    Engine::Current().RegisterComponent(*transform_, true);
}

void GameObject::RemoveComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
    // Erasing destroys the component; a pointer not in the list is ignored.
    if (it != components_.end()) components_.erase(it);
}

}  // namespace engine
