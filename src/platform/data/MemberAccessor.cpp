/*
 * Looks up a reflected field by name on a live object and reads the reference stored in it. Find
 * resolves the class, the field and its address once; the getters then check the field's kind and
 * read the current value at that address.
 */
#include "platform/data/MemberAccessor.h"

namespace engine {

MemberAccessor MemberAccessor::Find(Object& object, std::string_view fieldName) {
    const TypeInfo* type = TypeOf(object);
    if (type == nullptr) {
        throw MemberAccessError("cannot look up field '" + std::string(fieldName) + "' on '" +
                                object.name() + "': its class " +
                                ShortTypeName(DemangledName(typeid(object))) +
                                " is not reflected (register it with engine::RegisterType)");
    }
    const FieldInfo* field = type->FindField(fieldName);
    if (field == nullptr) {
        throw MemberAccessError(type->name() + " has no reflected field named '" +
                                std::string(fieldName) + "'");
    }
    // The field's address is computed from an untyped pointer, so the object goes through the Cast
    // of the same TypeInfo first. The accessor points into the object and must not be used after
    // it is destroyed.
    void* self = type->Cast(object);
    return MemberAccessor(object, *type, *field, field->address(self));
}

DataAsset* MemberAccessor::asset() const {
    if (field_->type->kind() != FieldKind::Asset) {
        throw InvalidCastError("field '" + field_->name + "' of " + type_->name() + " is " +
                               field_->type->name() + ", not an asset reference");
    }
    // The kind check above is what makes this static_cast valid.
    return static_cast<const AssetFieldType*>(field_->type)->Get(address_);
}

Object* MemberAccessor::referencedObject() const {
    switch (field_->type->kind()) {
        case FieldKind::Asset:
            return static_cast<const AssetFieldType*>(field_->type)->Get(address_);
        case FieldKind::ObjectRef:
            return static_cast<const ObjectRefFieldType*>(field_->type)->Get(address_);
        // Prefab fields end up here too: they hold a pointer, but are not treated as object
        // references.
        default:
            throw InvalidCastError("field '" + field_->name + "' of " + type_->name() + " is " +
                                   field_->type->name() + ", not a reference");
    }
}

}  // namespace engine
