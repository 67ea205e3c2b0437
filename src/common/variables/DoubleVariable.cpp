/*
 * Converts through ValueText; parsing ends before the assignment, so a parse that throws leaves
 * the old value.
 */
#include "common/variables/DoubleVariable.h"

#include "common/variables/ValueText.h"

namespace Ambergrid::Variables {

std::string DoubleVariable::Serialize() const {
    return ValueText::FormatDouble(value);
}

void DoubleVariable::Deserialize(std::string_view s) {
    value = ValueText::ParseDouble(s);
}

}  // namespace Ambergrid::Variables
