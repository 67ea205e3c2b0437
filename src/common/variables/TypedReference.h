#pragma once
#include <any>
#include <string>
#include <typeinfo>

#include "common/variables/Reference.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeName.h"
#include "platform/data/MemberAccessor.h"
#include "platform/data/Reflect.h"

namespace Ambergrid::Variables {

// A reference to a T: in place, through a global variable V (a
// TypedVariable<T>), or through the V held by the field `fieldName` of
// `behaviour`, looked up by name through reflection on first use.
template <class T, class V>
class TypedReference : public Reference {
public:
    T constantValue{};
    V* variable = nullptr;
    // MemberVariable mode: the object the designer picked (editor only) and
    // the component whose field holds the variable.
    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Behaviour> behaviour;
    std::string fieldName;

    static void Reflect(engine::Reflector<TypedReference>& r) {
        r.template Base<Reference>()
            .Field("constantValue", &TypedReference::constantValue)
            .Field("variable", &TypedReference::variable)
            .Field("gameObject", &TypedReference::gameObject)
            .Field("behaviour", &TypedReference::behaviour)
            .Field("fieldName", &TypedReference::fieldName);
    }

    T Value() {
        switch (m_type) {
            case Type::Constant:
                return constantValue;
            case Type::GlobalVariable:
                if (variable == nullptr) {
                    engine::Debug::Log(
                        "Value reference of type " + engine::DemangledName(typeid(*this)) +
                        " is set to use a variable which is null. Returning constant.");
                    return constantValue;
                }
                return variable->Value();
            case Type::MemberVariable:
                if (variable == nullptr) CollectMemberVariable();
                return variable->Value();
        }
        return constantValue;
    }

    // Constant mode: the constant; a variable mode: the variable's value (so
    // it turns dirty and announces). Does not collect a member variable.
    void SetValue(const T& newValue) {
        if (m_type == Type::Constant) {
            constantValue = newValue;
            return;
        }
        if (variable == nullptr) {
            throw engine::MissingReferenceError("Value reference of type " +
                                                engine::DemangledName(typeid(*this)) +
                                                " has no variable to set");
        }
        variable->SetValue(newValue);
    }

    std::any GetValue() override { return Value(); }

    V* GetVariable() {
        if (m_type == Type::MemberVariable && variable == nullptr) CollectMemberVariable();
        return variable;
    }
    void SetVariable(V* var) { variable = var; }

protected:
    static const std::type_info& GetWrappedType() { return typeid(T); }

private:
    // Not retried on its own: the next read collects again while it is empty.
    void CollectMemberVariable() {
        engine::Behaviour* owner = behaviour.Get();
        if (owner == nullptr) {
            throw engine::MemberAccessError("Member variable reference '" + fieldName +
                                            "' has no component to read from");
        }
        const engine::MemberAccessor member = engine::MemberAccessor::Find(*owner, fieldName);
        engine::DataAsset* held = member.asset();
        if (held == nullptr) {
            throw engine::MemberAccessError("The member variable '" + fieldName + "' of " +
                                            engine::DemangledName(typeid(*owner)) + " on '" +
                                            owner->name() +
                                            "' is empty. Initialise it when its component is "
                                            "created and read it only from the component's "
                                            "first frame on.");
        }
        V* typed = dynamic_cast<V*>(held);
        if (typed == nullptr) {
            throw engine::InvalidCastError("The member variable '" + fieldName + "' holds " +
                                           engine::DemangledName(typeid(*held)) + ", not " +
                                           engine::TypeName<V>());
        }
        variable = typed;
    }
};

}  // namespace Ambergrid::Variables
