#pragma once
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/core/Errors.h"
#include "platform/core/Object.h"

namespace engine {

// A non-owning, generational handle to a scene object, component or asset.
// Copying is two integers; a lookup is one array read and a compare. Once the
// object is destroyed, every Ref to it compares equal to nullptr.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {  // NOLINT: implicit by design, like a pointer
        if (object != nullptr) {
            index_ = object->slotIndex();
            generation_ = object->slotGeneration();
        }
    }
    Ref(T& object) : Ref(&object) {}
    template <class U>
        requires std::derived_from<U, T>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const noexcept { return static_cast<T*>(detail::ObjectSlots::Resolve(index_, generation_)); }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const noexcept { return Get() != nullptr; }

    // A Ref to a derived type, or null when the object is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    void Reset() { index_ = generation_ = 0; }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    // Same handle; a null Ref and a stale one differ here but both equal nullptr.
    friend bool operator==(const Ref& a, const Ref& b) {
        return a.index_ == b.index_ && a.generation_ == b.generation_;
    }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    std::uint32_t index() const { return index_; }
    std::uint32_t generation() const { return generation_; }

private:
    T& Checked() const {
        T* object = Get();
        if (object == nullptr) throw MissingReferenceError("the referenced object is missing or was destroyed");
        return *object;
    }

    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& r) const noexcept {
        return std::hash<std::uint64_t>{}((std::uint64_t(r.index()) << 32) | r.generation());
    }
};
