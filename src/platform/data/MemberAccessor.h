#pragma once
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/core/Errors.h"
#include "platform/core/TypeName.h"
#include "platform/data/FieldType.h"
#include "platform/data/TypeInfo.h"

namespace engine {

// A reflected field of one live object, found by name on the object's
// run-time class. Valid while the object lives.
class MemberAccessor {
public:
    MemberAccessor(Object& owner, const TypeInfo& type, const FieldInfo& field, void* address)
        : owner_(&owner), type_(&type), field_(&field), address_(address) {}

    // Throws MemberAccessError when the object's class was not reflected or
    // has no field of that name.
    static MemberAccessor Find(Object& object, std::string_view fieldName);

    const FieldInfo& field() const { return *field_; }
    const TypeInfo& ownerType() const { return *type_; }
    Object& owner() const { return *owner_; }
    const std::type_info& valueType() const { return field_->type->type(); }

    // The member itself; InvalidCastError when it is not declared as an M.
    template <class M>
    M& Get() const {
        if (M* value = TryGet<M>()) return *value;
        throw InvalidCastError("field '" + field_->name + "' of " + type_->name() + " is " +
                               field_->type->name() + ", not " + TypeName<M>());
    }
    template <class M>
    M* TryGet() const noexcept {
        return field_->type->type() == typeid(M) ? static_cast<M*>(address_) : nullptr;
    }

    // For asset fields: the asset held now (null when empty). InvalidCastError
    // when the field does not hold an asset reference.
    DataAsset* asset() const;
    // For asset and Ref fields: the object referred to (null when empty or gone).
    Object* referencedObject() const;

private:
    Object* owner_;
    const TypeInfo* type_;
    const FieldInfo* field_;
    void* address_;
};

}  // namespace engine
