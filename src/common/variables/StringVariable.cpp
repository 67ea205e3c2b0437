/*
 * Passes text through unchanged both ways, so an empty string also round-trips.
 */
#include "common/variables/StringVariable.h"

namespace Ambergrid::Variables {

std::string StringVariable::Serialize() const {
    return value;
}

void StringVariable::Deserialize(std::string_view s) {
    value = std::string(s);
}

}  // namespace Ambergrid::Variables
