/*
 * Negate goes through SetValue like other changes at run time, while Deserialize stores straight
 * into the field.
 */
#include "common/variables/BoolVariable.h"

namespace Ambergrid::Variables {

void BoolVariable::Negate() {
    SetValue(!value);
}

std::string BoolVariable::Serialize() const {
    return value ? "1" : "0";
}

void BoolVariable::Deserialize(std::string_view s) {
    value = s == "1";
}

}  // namespace Ambergrid::Variables
