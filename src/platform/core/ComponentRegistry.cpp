/*
 * Keeps entries sorted by object sequence, then by order on the object. Insert and Erase search by
 * halves, while Append relies on its caller for the order.
 */
#include "platform/core/ComponentRegistry.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace engine {

namespace {

bool EntryBefore(const ComponentRegistry::Entry& a, const ComponentRegistry::Entry& b) {
    if (a.objectSequence != b.objectSequence) return a.objectSequence < b.objectSequence;
    return a.order < b.order;
}

}  // namespace

void ComponentRegistry::Insert(Component& component, void* typed) {
    const Entry entry{component.registryObjectSequence(), component.registryOrder(), &component, typed};
    entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), entry, EntryBefore), entry);
}

void ComponentRegistry::Append(Component& component, void* typed) {
    entries_.push_back(Entry{component.registryObjectSequence(), component.registryOrder(), &component, typed});
}

void ComponentRegistry::Erase(const Component& component) {
    // Built from the numbers stored in the component, so those must not change while it is listed.
    const Entry key{component.registryObjectSequence(), component.registryOrder(), nullptr, nullptr};
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key, EntryBefore);
    // Equal keys are told apart by address; a component that is not listed changes nothing.
    for (; it != entries_.end() && !EntryBefore(key, *it); ++it) {
        if (it->component == &component) {
            entries_.erase(it);
            return;
        }
    }
}

}  // namespace engine
