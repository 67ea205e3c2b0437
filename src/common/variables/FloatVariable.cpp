/*
 * Each arithmetic method computes the new value and hands it to SetValue, with the overloads that
 * take a variable forwarding to the plain float ones. Deserialize assigns the field directly
 * instead.
 */
#include "common/variables/FloatVariable.h"

#include "common/variables/ValueText.h"

namespace Ambergrid::Variables {

void FloatVariable::Add(float amount) {
    SetValue(value + amount);
}

void FloatVariable::Add(const FloatVariable& other) {
    Add(other.value);
}

void FloatVariable::Multiply(float factor) {
    SetValue(value * factor);
}

void FloatVariable::Multiply(const FloatVariable& other) {
    Multiply(other.value);
}

void FloatVariable::Negate() {
    SetValue(-value);
}

std::string FloatVariable::Serialize() const {
    return ValueText::FormatFloat(value);
}

void FloatVariable::Deserialize(std::string_view s) {
    value = ValueText::ParseFloat(s);
}

}  // namespace Ambergrid::Variables
