#include "common/variables/ColorVariable.h"

#include "common/variables/ValueText.h"

namespace Ambergrid::Variables {

void ColorVariable::Multiply(engine::Color other) {
    SetValue(value * other);
}

void ColorVariable::Add(engine::Color other) {
    SetValue(value + other);
}

std::string ColorVariable::Serialize() const {
    return ValueText::FormatFloat(value.r) + "&" + ValueText::FormatFloat(value.g) + "&" +
           ValueText::FormatFloat(value.b) + "&" + ValueText::FormatFloat(value.a);
}

void ColorVariable::Deserialize(std::string_view s) {
    const auto parts = ValueText::SplitAtLeast(s, 4);
    // All four read before any is stored, so a bad text leaves the value as it was.
    const engine::Color read{ValueText::ParseFloat(parts[0]), ValueText::ParseFloat(parts[1]),
                             ValueText::ParseFloat(parts[2]), ValueText::ParseFloat(parts[3])};
    value = read;
}

}  // namespace Ambergrid::Variables
