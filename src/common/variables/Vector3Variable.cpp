/*
 * Writes a vector variable as text and reads it back.
 */
#include "common/variables/Vector3Variable.h"

#include "common/variables/ValueText.h"

namespace Ambergrid::Variables {

std::string Vector3Variable::Serialize() const {
    return ValueText::FormatFloat(value.x) + "&" + ValueText::FormatFloat(value.y) + "&" +
           ValueText::FormatFloat(value.z);
}

void Vector3Variable::Deserialize(std::string_view s) {
    const auto parts = ValueText::SplitAtLeast(s, 3);
    const engine::Vector3 read{ValueText::ParseFloat(parts[0]), ValueText::ParseFloat(parts[1]),
                               ValueText::ParseFloat(parts[2])};
    // Assigned only after all three parts are parsed, so an exception on the way leaves the old
    // vector in place.
    value = read;
}

}  // namespace Ambergrid::Variables
