/*
 * Links an animation to the module that runs it, by joining or leaving the running list and by
 * finding the lerper for its value type.
 */
#include "common/animation/Animation.h"

#include <stdexcept>

#include "common/animation/AnimationModule.h"
#include "platform/core/Errors.h"
#include "platform/core/TypeName.h"

namespace Ambergrid::Modules {

void Animation::AddToModule() {
    // The lock yields null when no shared_ptr owns the object, so an animation built on the stack
    // throws here.
    std::shared_ptr<Animation> self = weak_from_this().lock();
    if (!self)
        throw std::logic_error("only animations made by AnimationModule::Animate can be started");
    AnimationModule::AddAnimation(std::move(self));
}

void Animation::RemoveFromModule() {
    AnimationModule::RemoveAnimation(this);
}

const Lerper& Animation::LookUpLerper(const std::type_info& type) {
    const auto& table = AnimationModule::Lerpers();
    // The match is on the exact type; a base class or a convertible type does not count.
    auto it = table.find(std::type_index(type));
    if (it == table.end())
        throw engine::MissingKeyError("No lerper for values of type " +
                                      engine::DemangledName(type));
    return *it->second;
}

}  // namespace Ambergrid::Modules
