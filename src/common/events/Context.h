#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace Events {

// What sender and listeners agree on: any object, compared by identity. Engine
// objects are keyed by their handle slot, so a new object that happens to reuse
// a dead one's memory never inherits its listeners. Empty means global.
class Context {
public:
    Context() = default;
    Context(std::nullptr_t) {}  // NOLINT: the global context

    template <class C>
    Context(const C* object) {  // NOLINT: any pointer serves as a context
        if (object == nullptr) return;
        if constexpr (std::is_base_of_v<engine::Object, C>) {
            const engine::Object* asObject = object;
            kind_ = Kind::Object;
            key_ = (std::uint64_t(asObject->slotIndex()) << 32) | asObject->slotGeneration();
            address_ = asObject;
        } else {
            kind_ = Kind::Address;
            address_ = object;
            key_ = reinterpret_cast<std::uintptr_t>(object);
        }
    }

    template <class C>
    Context(const engine::Ref<C>& ref) : Context(ref.Get()) {}  // NOLINT

    bool empty() const { return kind_ == Kind::Empty; }
    // An engine object that has since been destroyed: nobody can send to it again.
    bool expired() const {
        return kind_ == Kind::Object &&
               engine::detail::ObjectSlots::Resolve(static_cast<std::uint32_t>(key_ >> 32),
                                                    static_cast<std::uint32_t>(key_)) == nullptr;
    }
    // The object as passed (for engine objects, as an engine::Object).
    const void* address() const { return address_; }

    friend bool operator==(const Context& a, const Context& b) {
        return a.kind_ == b.kind_ && a.key_ == b.key_;
    }

    std::size_t Hash() const {
        return std::hash<std::uint64_t>{}(key_ ^ (std::uint64_t(kind_) << 62));
    }

private:
    enum class Kind : std::uint8_t { Empty, Object, Address };
    Kind kind_ = Kind::Empty;
    std::uint64_t key_ = 0;
    const void* address_ = nullptr;
};

struct ContextHash {
    std::size_t operator()(const Context& c) const noexcept { return c.Hash(); }
};

}  // namespace Events
