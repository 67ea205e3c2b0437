#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/data/DataAsset.h"

namespace engine {

class Component;
class FieldType;

// One authorable field: its name, what it holds, and how to reach it from a
// pointer to the owning type.
struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    std::function<void*(void*)> address;
};

// Reflection data of one C++ type: its fields (base class fields first), how
// to create it and how to test objects against it. Built once per process by
// Reflect<T>() and never changed afterwards.
class TypeInfo {
public:
    TypeInfo(const std::type_info& type, std::string cppName);
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    // The registered name ("IntVariable"); the short C++ name until registered.
    const std::string& name() const { return name_; }
    const std::string& cppName() const { return cppName_; }
    const std::type_info& type() const { return *type_; }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* FindField(std::string_view name) const;

    bool isObject() const { return cast_ != nullptr; }
    bool isDataAsset() const { return isDataAsset_; }
    bool isComponent() const { return isComponent_; }
    bool canCreate() const { return create_ != nullptr; }

    // A fresh, not yet enabled instance (DataAsset types that are concrete and
    // default-constructible); null otherwise.
    std::unique_ptr<DataAsset> CreateAsset() const;
    // `object` seen as this type, or null when it is not one.
    void* Cast(Object& object) const { return cast_ != nullptr ? cast_(object) : nullptr; }
    bool IsInstance(const Object& object) const {
        return Cast(const_cast<Object&>(object)) != nullptr;
    }
    // This type is `base` or derives from it through the recorded bases:
    // those named by Reflector::Base, those a reflected field is declared in,
    // and the nearest reflected one a class inherits its Reflect from. The
    // engine's root classes (Object, DataAsset, Component, Behaviour) are
    // known without being named. A class that skips a reflected class on
    // its way to a named base is not seen as one of those it skipped.
    bool IsA(const TypeInfo& base) const;
    const std::vector<const TypeInfo*>& bases() const { return bases_; }

private:
    void AddBase(const TypeInfo& base);

    template <class T>
    friend class Reflector;
    template <class T>
    friend struct TypeBuilder;

    std::string name_;
    std::string cppName_;
    const std::type_info* type_;
    std::vector<FieldInfo> fields_;
    void* (*cast_)(Object&) = nullptr;
    std::unique_ptr<DataAsset> (*create_)() = nullptr;
    std::vector<const TypeInfo*> bases_;
    bool ChainReaches(const TypeInfo& base) const;
    bool isDataAsset_ = false;
    bool isComponent_ = false;
    bool isBehaviour_ = false;

    friend void RegisterTypeName(TypeInfo& info, std::string_view name);
};

// The type registered under `name` (by RegisterType), or null.
const TypeInfo* FindType(std::string_view name);
// The reflection data of an object's run-time class: its exact class when that
// was reflected, else the most derived reflected class it is an instance of.
const TypeInfo* TypeOf(const Object& object);
// All types registered by name, sorted by name.
std::vector<const TypeInfo*> RegisteredTypes();

namespace detail {
// The process-wide table behind Reflect<T>(); `created` tells whether the
// entry is new and still has to be filled.
TypeInfo& InternType(const std::type_info& type, bool& created);
}  // namespace detail

// Gives the type its JSON name. Registering the same type under the same name
// again does nothing; a name already taken by another type throws.
void RegisterTypeName(TypeInfo& info, std::string_view name);

}  // namespace engine
