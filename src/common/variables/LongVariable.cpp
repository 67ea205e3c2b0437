/*
 * Adds in unsigned 64-bit, so overflow wraps, and keeps the value's text in plain decimal.
 */
#include "common/variables/LongVariable.h"

#include "common/variables/ValueText.h"

namespace Ambergrid::Variables {

void LongVariable::Add(std::int32_t amount) {
    // The amount is widened with its sign first: -1 becomes 2^64 - 1, and the wrapped sum is value
    // - 1.
    SetValue(static_cast<std::int64_t>(static_cast<std::uint64_t>(value) +
                                       static_cast<std::uint64_t>(std::int64_t{amount})));
}

std::string LongVariable::Serialize() const {
    return std::to_string(value);
}

void LongVariable::Deserialize(std::string_view s) {
    value = ValueText::ParseInt64(s);
}

}  // namespace Ambergrid::Variables
