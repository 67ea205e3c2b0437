/*
 * Forwards names, tags and the transform to the owning object, so its components share them, and
 * takes a dying component out of the find-by-type registries.
 */
#include "platform/core/Component.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace engine {

Component::~Component() {
    // Stays null until the engine registers the component; then there is nothing to erase.
    if (membership_ == nullptr) return;
    for (ComponentRegistry* registry : membership_->registries) registry->Erase(*this);
}

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetName(std::string_view name) { gameObject_->SetName(name); }

const std::string& Component::tag() const { return gameObject_->tag(); }

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

}  // namespace engine
