#pragma once
#include <string>
#include <typeinfo>

namespace engine {

// Readable C++ type names ("Ambergrid::Modules::ConditionalsModule"), used in log lines.
std::string DemangledName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
    static const std::string name = DemangledName(typeid(T));
    return name;
}

// The last component of a qualified name: "A::B::C" -> "C".
std::string ShortTypeName(const std::string& qualified);

}  // namespace engine
