/*
 * Turns type names from RTTI into readable text and shortens qualified names for display.
 */
#include "platform/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // The demangler returns a malloc'd buffer, so std::free must release it, also if building the
    // string throws.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::string& qualified) {
    // Ignore separators inside template arguments: "A::B<C::D>" -> "B<C::D>".
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < qualified.size(); ++i) {
        char c = qualified[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        // At depth 0 each "::" moves start past it, so the last one wins. Without one, start stays
        // 0 and the whole name is returned.
        if (depth == 0 && c == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return qualified.substr(start);
}

}  // namespace engine
