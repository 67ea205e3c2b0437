/*
 * Maps a C++ field type, at compile time, to a run-time descriptor that reads and writes a value
 * behind a void*. FieldTypeOf picks a branch in FieldTypeOfImpl, which returns either a shared
 * basic descriptor or a static instance of a templated subclass. Code holding only a FieldType
 * checks kind() and then downcasts to the matching abstract subclass. Descriptors store no field
 * values: the caller passes an address each time, and it must point to an object of exactly the
 * described type. Lists and structs lead on to further descriptors through element() and
 * structType().
 */
#pragma once
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeName.h"
#include "platform/data/DataAsset.h"
#include "platform/data/EnumTable.h"

namespace engine {

class Prefab;
class TypeInfo;
template <class T>
const TypeInfo& Reflect();

// What a reflected field holds. Kinds with one C++ type (Bool is bool, String
// is std::string, Vector3 is Vector3, Prefab is PrefabRef, Json is
// nlohmann::json) need nothing more; the others have a subclass below that
// reaches the value without knowing its exact C++ type.
enum class FieldKind {
    Bool,
    Integer,
    Real,
    String,
    Enum,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    LayerMask,
    Asset,      // pointer to a DataAsset subclass, authored as a path
    Prefab,     // PrefabRef, authored as a prefab name
    ObjectRef,  // Ref<T> to an object of the same prefab, authored as a child path
    List,       // std::vector or std::array
    Struct,     // a plain struct with its own Reflect
    Json,       // raw JSON kept for later (level object overrides)
};

// The kind is a promise about the dynamic type, because callers static_cast to the subclass that
// belongs to it. A new subclass must therefore pass its own kind. Copying is deleted, so
// descriptors are handled by reference.
class FieldType {
public:
    FieldType(FieldKind kind, const std::type_info& type, std::string name)
        : kind_(kind), type_(&type), name_(std::move(name)) {}
    virtual ~FieldType() = default;
    FieldType(const FieldType&) = delete;
    FieldType& operator=(const FieldType&) = delete;

    FieldKind kind() const { return kind_; }
    const std::type_info& type() const { return *type_; }
    const std::string& name() const { return name_; }  // for messages: "int", "list of float"

private:
    FieldKind kind_;
    // A pointer because std::type_info cannot be copied; the object it points to lives until the
    // program ends.
    const std::type_info* type_;
    std::string name_;
};

// Carries integers of different widths as std::int64_t. Set narrows without checking, so compare
// with min() and max() first: 300 written to a std::uint8_t field would be stored as 44.
class IntegerFieldType : public FieldType {
public:
    using FieldType::FieldType;
    virtual std::int64_t Get(const void* value) const = 0;
    virtual void Set(void* value, std::int64_t v) const = 0;
    virtual std::int64_t min() const = 0;
    virtual std::int64_t max() const = 0;
};

// Values pass through double, so a float field rounds on Set: 0.1 reads back as roughly
// 0.1000000015.
class RealFieldType : public FieldType {
public:
    using FieldType::FieldType;
    virtual double Get(const void* value) const = 0;
    virtual void Set(void* value, double v) const = 0;
};

// min() and max() give the range of the underlying integer type, not of the named enumerators, so
// a number within them may still match no enumerator.
class EnumFieldType : public FieldType {
public:
    using FieldType::FieldType;
    virtual std::int64_t Get(const void* value) const = 0;
    virtual void Set(void* value, std::int64_t v) const = 0;
    virtual std::int64_t min() const = 0;
    virtual std::int64_t max() const = 0;
    virtual const EnumTable* table() const = 0;  // null: numbers only
};

class AssetFieldType : public FieldType {
public:
    using FieldType::FieldType;
    virtual DataAsset* Get(const void* value) const = 0;
    // False (and the field untouched) when the asset is not of the target type.
    virtual bool Set(void* value, DataAsset* asset) const = 0;
    virtual const TypeInfo& target() const = 0;
};

class ObjectRefFieldType : public FieldType {
public:
    using FieldType::FieldType;
    virtual Object* Get(const void* value) const = 0;
    // Points the Ref at `object` or at its component of the target type; false
    // when it has none.
    virtual bool SetFrom(void* value, GameObject& object) const = 0;
    virtual void Clear(void* value) const = 0;
};

class ListFieldType : public FieldType {
public:
    using FieldType::FieldType;
    virtual const FieldType& element() const = 0;
    virtual std::size_t Size(const void* value) const = 0;
    virtual void Resize(void* value, std::size_t size) const = 0;  // not called on fixed arrays
    // Not bounds-checked: index must be below Size(). For a vector, a later Resize may move the
    // elements, so fetch the pointer again after resizing.
    virtual void* At(void* value, std::size_t index) const = 0;
    virtual bool fixedSize() const = 0;
};

class StructFieldType : public FieldType {
public:
    using FieldType::FieldType;
    virtual const TypeInfo& structType() const = 0;
};

namespace detail {

const FieldType& BasicFieldType(FieldKind kind);
const FieldType& JsonFieldType();

// The pointer argument only selects an overload. Argument-dependent lookup finds the function in
// the enum's own namespace, so it can be declared beside the enum, but that must happen before the
// enum is first used as a field type.
template <class T>
concept HasEnumTable = requires(T* e) {
    { BillfoldEnumTable(e) } -> std::same_as<const EnumTable&>;
};

// Matches only a function taking one R<B>& and returning void, and extracts B. The empty primary
// template has no type member, which makes HasReflect false for a Reflect of another shape.
template <class F>
struct ReflectArg {};
template <template <class> class R, class B>
struct ReflectArg<void (*)(R<B>&)> {
    using type = B;
};
template <class T>
concept HasReflect = requires {
    typename ReflectArg<decltype(&T::Reflect)>::type;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {
    using element = E;
};
template <class T>
struct IsArray : std::false_type {};
template <class E, std::size_t N>
struct IsArray<std::array<E, N>> : std::true_type {
    using element = E;
    static constexpr std::size_t size = N;
};

// The casts from void* convert nothing, so M must be the field's exact type; reading a short
// through the int version would touch bytes outside the field.
template <class M>
class IntegerFieldTypeT final : public IntegerFieldType {
public:
    IntegerFieldTypeT() : IntegerFieldType(FieldKind::Integer, typeid(M), TypeName<M>()) {}
    std::int64_t Get(const void* v) const override {
        return static_cast<std::int64_t>(*static_cast<const M*>(v));
    }
    void Set(void* v, std::int64_t x) const override { *static_cast<M*>(v) = static_cast<M>(x); }
    std::int64_t min() const override {
        return static_cast<std::int64_t>(std::numeric_limits<M>::min());
    }
    // Narrower types fit whole, including unsigned ones: std::uint32_t yields 4294967295.
    std::int64_t max() const override {
        // 64-bit unsigned fields are authored within the signed range.
        if constexpr (sizeof(M) >= sizeof(std::int64_t))
            return std::numeric_limits<std::int64_t>::max();
        else
            return static_cast<std::int64_t>(std::numeric_limits<M>::max());
    }
};

template <class M>
class RealFieldTypeT final : public RealFieldType {
public:
    RealFieldTypeT() : RealFieldType(FieldKind::Real, typeid(M), TypeName<M>()) {}
    double Get(const void* v) const override {
        return static_cast<double>(*static_cast<const M*>(v));
    }
    void Set(void* v, double x) const override { *static_cast<M*>(v) = static_cast<M>(x); }
};

template <class E>
class EnumFieldTypeT final : public EnumFieldType {
    using U = std::underlying_type_t<E>;

public:
    EnumFieldTypeT() : EnumFieldType(FieldKind::Enum, typeid(E), ShortTypeName(TypeName<E>())) {}
    std::int64_t Get(const void* v) const override { return EnumToInt(*static_cast<const E*>(v)); }
    // Narrows to the underlying type before converting to the enum, so an out-of-range number
    // wraps instead of being refused: 256 for an enum over std::uint8_t becomes 0.
    void Set(void* v, std::int64_t x) const override {
        *static_cast<E*>(v) = static_cast<E>(static_cast<U>(x));
    }
    std::int64_t min() const override {
        return static_cast<std::int64_t>(std::numeric_limits<U>::min());
    }
    std::int64_t max() const override {
        if constexpr (sizeof(U) >= sizeof(std::int64_t))
            return std::numeric_limits<std::int64_t>::max();
        else
            return static_cast<std::int64_t>(std::numeric_limits<U>::max());
    }
    const EnumTable* table() const override {
        // The null pointer is there for overload selection only. An enum without a table yields
        // null here instead of failing to compile.
        if constexpr (HasEnumTable<E>)
            return &BillfoldEnumTable(static_cast<E*>(nullptr));
        else
            return nullptr;
    }
};

template <class A>
class AssetFieldTypeT final : public AssetFieldType {
public:
    AssetFieldTypeT()
        : AssetFieldType(FieldKind::Asset, typeid(A*), ShortTypeName(TypeName<A>())) {}
    // Reads the field as the A* it really is and then converts to DataAsset*. Reading it directly
    // as a DataAsset* would skip any pointer adjustment the conversion needs.
    DataAsset* Get(const void* v) const override { return *static_cast<A* const*>(v); }
    bool Set(void* v, DataAsset* asset) const override {
        A* typed = dynamic_cast<A*>(asset);
        // dynamic_cast gives null both for a null asset and for one of the wrong class. Only the
        // second is a failure; a null asset clears the field and returns true.
        if (asset != nullptr && typed == nullptr) return false;
        *static_cast<A**>(v) = typed;
        return true;
    }
    const TypeInfo& target() const override { return Reflect<A>(); }
};

template <class T>
class ObjectRefFieldTypeT final : public ObjectRefFieldType {
public:
    ObjectRefFieldTypeT()
        : ObjectRefFieldType(FieldKind::ObjectRef, typeid(Ref<T>),
                             "Ref<" + ShortTypeName(TypeName<T>()) + ">") {}
    Object* Get(const void* v) const override { return static_cast<const Ref<T>*>(v)->Get(); }
    bool SetFrom(void* v, GameObject& object) const override {
        T* found = nullptr;
        // When T is GameObject or one of its bases, the Ref points at the game object itself and
        // no component is searched for. Any other T is looked up as a component, and if none is
        // found the Ref keeps its old value.
        if constexpr (std::is_base_of_v<T, GameObject>)
            found = &object;
        else
            found = object.GetComponent<T>();
        if (found == nullptr) return false;
        *static_cast<Ref<T>*>(v) = Ref<T>(found);
        return true;
    }
    void Clear(void* v) const override { static_cast<Ref<T>*>(v)->Reset(); }
};

// Declared ahead because the list descriptor below calls it for its elements, while its definition
// in turn creates list descriptors.
template <class M>
const FieldType& FieldTypeOfImpl();

template <class C, class E, bool Fixed>
class ListFieldTypeT final : public ListFieldType {
public:
    // Asking for the element's name builds the element descriptor first, so names nest: a
    // std::vector<std::array<float, 3>> is called "list of list of float".
    ListFieldTypeT()
        : ListFieldType(FieldKind::List, typeid(C), "list of " + FieldTypeOfImpl<E>().name()) {}
    const FieldType& element() const override { return FieldTypeOfImpl<E>(); }
    std::size_t Size(const void* v) const override { return static_cast<const C*>(v)->size(); }
    void Resize(void* v, std::size_t size) const override {
        // std::array has no resize, so this line must be compiled out for fixed lists, where the
        // call does nothing. On a vector, growing adds value-initialized elements and shrinking
        // destroys those at the end.
        if constexpr (!Fixed) static_cast<C*>(v)->resize(size);
    }
    void* At(void* v, std::size_t index) const override { return &(*static_cast<C*>(v))[index]; }
    bool fixedSize() const override { return Fixed; }
};

template <class S>
class StructFieldTypeT final : public StructFieldType {
public:
    StructFieldTypeT()
        : StructFieldType(FieldKind::Struct, typeid(S), ShortTypeName(TypeName<S>())) {}
    // Reflect is called on demand and not in the constructor, so creating this descriptor does not
    // start reflecting S. That matters for a struct holding a std::vector of itself, whose field
    // descriptors are needed while S is still being described.
    const TypeInfo& structType() const override { return Reflect<S>(); }
};

// The first matching branch wins, so order matters: bool must come before the integral test, which
// also accepts it, and the exact types come before the broader categories. Unchosen branches are
// not instantiated, so their static_asserts stay silent.
template <class M>
const FieldType& FieldTypeOfImpl() {
    if constexpr (std::is_same_v<M, bool>) {
        return BasicFieldType(FieldKind::Bool);
    } else if constexpr (std::is_integral_v<M>) {
        // Only plain char is refused; signed char and unsigned char are distinct types and are
        // handled as small integers.
        static_assert(!std::is_same_v<M, char>,
                      "char fields are not authorable; use an int or a string");
        // A static local in a template exists once per M, so repeated calls for the same type
        // return the same descriptor.
        static const IntegerFieldTypeT<M> type;
        return type;
    } else if constexpr (std::is_floating_point_v<M>) {
        static const RealFieldTypeT<M> type;
        return type;
    } else if constexpr (std::is_same_v<M, std::string>) {
        return BasicFieldType(FieldKind::String);
    } else if constexpr (std::is_enum_v<M>) {
        static const EnumFieldTypeT<M> type;
        return type;
    } else if constexpr (std::is_same_v<M, Vector2>) {
        return BasicFieldType(FieldKind::Vector2);
    } else if constexpr (std::is_same_v<M, Vector3>) {
        return BasicFieldType(FieldKind::Vector3);
    } else if constexpr (std::is_same_v<M, Vector4>) {
        return BasicFieldType(FieldKind::Vector4);
    } else if constexpr (std::is_same_v<M, Quaternion>) {
        return BasicFieldType(FieldKind::Quaternion);
    } else if constexpr (std::is_same_v<M, Color>) {
        return BasicFieldType(FieldKind::Color);
    } else if constexpr (std::is_same_v<M, LayerMask>) {
        return BasicFieldType(FieldKind::LayerMask);
    } else if constexpr (std::is_same_v<M, const Prefab*>) {
        // Must precede the general pointer branch, whose static_assert rejects pointers to const.
        return BasicFieldType(FieldKind::Prefab);
    } else if constexpr (std::is_same_v<M, nlohmann::json>) {
        return JsonFieldType();
    } else if constexpr (std::is_pointer_v<M>) {
        using A = std::remove_pointer_t<M>;
        static_assert(std::is_base_of_v<DataAsset, A> && !std::is_const_v<A>,
                      "pointer fields must point to a (non-const) DataAsset subclass");
        static const AssetFieldTypeT<A> type;
        return type;
    } else if constexpr (IsRef<M>::value) {
        static const ObjectRefFieldTypeT<typename IsRef<M>::target> type;
        return type;
    } else if constexpr (IsVector<M>::value) {
        // At returns the address of an element, but std::vector<bool> packs its flags and hands
        // out proxy objects with no bool to point to.
        static_assert(!std::is_same_v<typename IsVector<M>::element, bool>,
                      "use std::vector<int> for flags");
        static const ListFieldTypeT<M, typename IsVector<M>::element, false> type;
        return type;
    } else if constexpr (IsArray<M>::value) {
        static const ListFieldTypeT<M, typename IsArray<M>::element, true> type;
        return type;
    } else if constexpr (HasReflect<M>) {
        static const StructFieldTypeT<M> type;
        return type;
    } else {
        // The condition depends on M so that it is evaluated only when this branch is chosen;
        // sizeof is never 0, so it then always fails.
        static_assert(sizeof(M) == 0, "this field type cannot be reflected");
    }
}

}  // namespace detail

// The descriptor of a field type; one instance per type for the process.
template <class M>
const FieldType& FieldTypeOf() {
    // Strips only the outermost const or volatile: const int shares the descriptor of int, while
    // const Prefab* keeps the const on what it points to.
    return detail::FieldTypeOfImpl<std::remove_cv_t<M>>();
}

}  // namespace engine
