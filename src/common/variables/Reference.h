#pragma once
#include <any>

#include "platform/data/EnumTable.h"
#include "platform/data/Reflect.h"

namespace Ambergrid::Variables {

// A component field that holds either a constant typed in place, a global
// variable asset, or the variable held in a field of another component. The
// typed references derive from TypedReference<T, V>.
class Reference {
public:
    enum class Type { Constant = 0, GlobalVariable = 1, MemberVariable = 2 };

    virtual ~Reference() = default;

    Type type() const { return m_type; }
    void SetType(Type type) { m_type = type; }

    // The current value, boxed.
    virtual std::any GetValue() = 0;

    static void Reflect(engine::Reflector<Reference>& r) { r.Field("m_type", &Reference::m_type); }

protected:
    Reference() = default;
    Reference(const Reference&) = default;
    Reference& operator=(const Reference&) = default;

    Type m_type = Type::Constant;
};

BILLFOLD_ENUM(Reference::Type, Constant, GlobalVariable, MemberVariable)

}  // namespace Ambergrid::Variables
