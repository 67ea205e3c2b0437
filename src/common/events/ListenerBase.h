#pragma once
#include <cstdint>
#include <cstring>
#include <typeinfo>

#include "platform/core/Object.h"

namespace Events {

// The untyped part of a listener: what to call and on which object. Fixed size,
// no heap; two listeners are equal when they call the same function on the
// same object, so one built anew from the same object and method removes an
// earlier registration.
class ListenerBase {
public:
    // Room for a pointer to member function (two words on the Itanium ABI).
    static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);

    ListenerBase() = default;

    bool IsEmpty() const { return invoke_ == nullptr; }
    // The event class this listener takes, as its Listener<T> type.
    const std::type_info& listenerType() const { return *listenerType_; }
    const void* object() const { return object_; }
    const void* methodData() const { return method_; }

    // An engine object that was destroyed is never called again.
    bool IsAlive() const {
        if (slotIndex_ == 0) return true;
        return engine::detail::ObjectSlots::Resolve(slotIndex_, slotGeneration_) != nullptr;
    }

    // `evt` must be of the listener's event class (checked by the caller).
    void InvokeUnchecked(void* evt) const { invoke_(*this, evt); }

    friend bool operator==(const ListenerBase& a, const ListenerBase& b) {
        return a.invoke_ == b.invoke_ && a.object_ == b.object_ &&
               a.listenerType_ == b.listenerType_ &&
               std::memcmp(a.method_, b.method_, kMethodBytes) == 0;
    }

protected:
    using Invoker = void (*)(const ListenerBase& self, void* evt);

    void* object_ = nullptr;
    std::uint32_t slotIndex_ = 0;  // set when object_ is an engine::Object
    std::uint32_t slotGeneration_ = 0;
    Invoker invoke_ = nullptr;
    const std::type_info* listenerType_ = &typeid(void);
    alignas(void*) unsigned char method_[kMethodBytes] = {};
};

}  // namespace Events
