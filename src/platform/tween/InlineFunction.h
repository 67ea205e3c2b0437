#pragma once
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 48>
class InlineFunction;

// A move-only callable that keeps its target in an inline buffer, so tween
// callbacks with small captures never touch the heap. A callable whose size
// exceeds Capacity bytes (48 by default: six pointers, e.g. `this` plus a few
// values) or that needs more than max_align_t alignment or may throw on move is
// stored on the heap instead; that path works the same but allocates once.
template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    static constexpr std::size_t kCapacity = Capacity;

    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InlineFunction> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
        InlineFunction(F&& f) {  // NOLINT: implicit, like std::function
        Emplace(std::forward<F>(f));
    }
    InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InlineFunction> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) InlineFunction&
    operator=(F&& f) {
        Reset();
        Emplace(std::forward<F>(f));
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }

    R operator()(Args... args) const {
        return ops_->invoke(Storage(), std::forward<Args>(args)...);
    }

    void Reset() {
        if (ops_ != nullptr) {
            const Ops* ops = ops_;
            ops_ = nullptr;
            ops->destroy(Storage());
        }
    }

    // True when the current target lives in the inline buffer (or there is none).
    bool IsInline() const { return ops_ == nullptr || ops_->isInline; }

    template <class F>
    static constexpr bool FitsInline() {
        using T = std::decay_t<F>;
        return sizeof(T) <= Capacity && alignof(T) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<T>;
    }

private:
    template <class T>
    struct IsStdFunction : std::false_type {};
    template <class S>
    struct IsStdFunction<std::function<S>> : std::true_type {};

    struct Ops {
        R (*invoke)(void* storage, Args&&... args);
        void (*move)(void* from, void* to) noexcept;  // leaves `from` destroyed
        void (*destroy)(void* storage) noexcept;
        bool isInline;
    };

    template <class T>
    struct InlineOps {
        static R Invoke(void* s, Args&&... args) {
            return std::invoke(*static_cast<T*>(s), std::forward<Args>(args)...);
        }
        static void Move(void* from, void* to) noexcept {
            T* source = static_cast<T*>(from);
            ::new (to) T(std::move(*source));
            source->~T();
        }
        static void Destroy(void* s) noexcept { static_cast<T*>(s)->~T(); }
        static constexpr Ops kOps{&Invoke, &Move, &Destroy, true};
    };

    template <class T>
    struct HeapOps {
        static T*& Pointer(void* s) { return *static_cast<T**>(s); }
        static R Invoke(void* s, Args&&... args) {
            return std::invoke(*Pointer(s), std::forward<Args>(args)...);
        }
        static void Move(void* from, void* to) noexcept { ::new (to) T*(Pointer(from)); }
        static void Destroy(void* s) noexcept { delete Pointer(s); }
        static constexpr Ops kOps{&Invoke, &Move, &Destroy, false};
    };

    template <class F>
    void Emplace(F&& f) {
        using T = std::decay_t<F>;
        if constexpr (std::is_pointer_v<T> || std::is_member_pointer_v<T> ||
                      IsStdFunction<T>::value) {
            if (f == nullptr) return;  // an empty std::function or null pointer stays empty
        }
        if constexpr (FitsInline<F>()) {
            ::new (Storage()) T(std::forward<F>(f));
            ops_ = &InlineOps<T>::kOps;
        } else {
            ::new (Storage()) T*(new T(std::forward<F>(f)));
            ops_ = &HeapOps<T>::kOps;
        }
    }

    void MoveFrom(InlineFunction& other) noexcept {
        if (other.ops_ == nullptr) return;
        other.ops_->move(other.Storage(), Storage());
        ops_ = other.ops_;
        other.ops_ = nullptr;
    }

    void* Storage() const { return const_cast<std::byte*>(buffer_); }

    alignas(std::max_align_t) std::byte buffer_[Capacity];
    const Ops* ops_ = nullptr;
};

}  // namespace engine
