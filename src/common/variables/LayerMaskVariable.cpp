/*
 * Turns the mask's bits into an unsigned decimal number and back.
 */
#include "common/variables/LayerMaskVariable.h"

#include "common/variables/ValueText.h"

namespace Ambergrid::Variables {

std::string LayerMaskVariable::Serialize() const {
    return std::to_string(value.value);
}

void LayerMaskVariable::Deserialize(std::string_view s) {
    // Parsed as 64-bit because a mask with its top bit set, such as 4294967295, exceeds the int32
    // range.
    value.value = static_cast<std::uint32_t>(ValueText::ParseInt64(s));
}

}  // namespace Ambergrid::Variables
