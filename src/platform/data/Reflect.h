#pragma once
// Field reflection: a class lists its authorable fields once, by name, and the
// asset loader, prefab overrides and member lookups by name all use that list.
//
//   class Gate : public Behaviour {
//   public:
//       int value = 1;
//       DoorType doorType = DoorType::Add;
//       BILLFOLD_REFLECT(Gate, value, doorType)
//   };
//
// or, with a base class or custom names, a static member:
//
//   static void Reflect(engine::Reflector<IntVariable>& r) {
//       r.Base<Variable>().Field("editorValue", &IntVariable::editorValue);
//   }
//
// A class without its own Reflect inherits the one of its nearest base. The
// function must be public. Types that JSON names by "type" (assets, components
// in prefab overrides) are also registered by name from the module's explicit
// registration function (RegisterType<T>("IntVariable")), never from static
// initialisers, which static libraries drop.
#include <concepts>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/TypeName.h"
#include "platform/data/DataAsset.h"
#include "platform/data/EnumTable.h"
#include "platform/data/FieldType.h"
#include "platform/data/TypeInfo.h"

namespace engine {

template <class T>
class Reflector {
public:
    explicit Reflector(TypeInfo& info) : info_(info) {}

    // A field of T or of one of its bases; a base it is declared in becomes
    // a recorded base too.
    template <class M, class C>
    requires std::is_base_of_v<C, T> Reflector& Field(std::string_view name, M C::*member) {
        if constexpr (!std::is_same_v<C, T>) info_.AddBase(Reflect<C>());
        Add(std::string(name), &FieldTypeOf<M>(), [member](void* object) -> void* {
            return &(static_cast<C*>(static_cast<T*>(object))->*member);
        });
        return *this;
    }

    // Every field of B (which T derives from), in B's order; B also becomes
    // a recorded base, which subtype tests walk.
    template <class B>
    requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>) Reflector& Base() {
        const TypeInfo& base = Reflect<B>();
        info_.AddBase(base);
        for (const FieldInfo& field : base.fields()) {
            auto inner = field.address;
            Add(field.name, field.type, [inner](void* object) -> void* {
                return inner(static_cast<B*>(static_cast<T*>(object)));
            });
        }
        return *this;
    }

private:
    void Add(std::string name, const FieldType* type, std::function<void*(void*)> address) {
        if (info_.FindField(name) != nullptr) {
            throw std::logic_error("field '" + name + "' reflected twice on " + info_.cppName());
        }
        info_.fields_.push_back(FieldInfo{std::move(name), type, std::move(address)});
    }

    TypeInfo& info_;
};

template <class T>
struct TypeBuilder {
    static const TypeInfo& Build() {
        bool created = false;
        TypeInfo& info = detail::InternType(typeid(T), created);
        if (!created) return info;
        if constexpr (std::is_base_of_v<Object, T>) {
            info.cast_ = [](Object& object) -> void* { return dynamic_cast<T*>(&object); };
        }
        info.isDataAsset_ = std::is_base_of_v<DataAsset, T>;
        info.isComponent_ = std::is_base_of_v<Component, T>;
        info.isBehaviour_ = std::is_base_of_v<Behaviour, T>;
        if constexpr (std::is_base_of_v<DataAsset, T> && !std::is_abstract_v<T> &&
                      std::is_default_constructible_v<T>) {
            info.create_ = []() -> std::unique_ptr<DataAsset> { return std::make_unique<T>(); };
        }
        if constexpr (detail::HasReflect<T>) {
            using Declared = typename detail::ReflectArg<decltype(&T::Reflect)>::type;
            Reflector<T> reflector(info);
            if constexpr (std::is_same_v<Declared, T>) {
                T::Reflect(reflector);
            } else {
                reflector.template Base<Declared>();
            }
        }
        return info;
    }
};

// The reflection data of T, built on first use.
template <class T>
const TypeInfo& Reflect() {
    static const TypeInfo& info = TypeBuilder<std::remove_cv_t<T>>::Build();
    return info;
}

// Makes T known by name to JSON ("type": "IntVariable") and to lookups by the
// run-time class. Idempotent; call from a module's registration function.
template <class T>
const TypeInfo& RegisterType(std::string_view name = {}) {
    auto& info = const_cast<TypeInfo&>(Reflect<T>());
    RegisterTypeName(info, name.empty() ? std::string_view(ShortTypeName(TypeName<T>())) : name);
    return info;
}

}  // namespace engine

// Inside a class (in a public section): reflects the listed members under
// their own names.
#define BILLFOLD_REFLECT(Type, ...)                                      \
    static void Reflect([[maybe_unused]] ::engine::Reflector<Type>& r) { \
        using BillfoldSelf_ [[maybe_unused]] = Type;                     \
        BILLFOLD_FOR_EACH(BILLFOLD_REFLECT_FIELD_, __VA_ARGS__)          \
    }
// The same, after the fields of a reflected base class.
#define BILLFOLD_REFLECT_DERIVED(Type, BaseType, ...)           \
    static void Reflect(::engine::Reflector<Type>& r) {         \
        using BillfoldSelf_ [[maybe_unused]] = Type;            \
        r.Base<BaseType>();                                     \
        BILLFOLD_FOR_EACH(BILLFOLD_REFLECT_FIELD_, __VA_ARGS__) \
    }
#define BILLFOLD_REFLECT_FIELD_(field) r.Field(#field, &BillfoldSelf_::field);
