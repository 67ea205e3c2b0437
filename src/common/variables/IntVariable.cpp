/*
 * Does its arithmetic in unsigned 32-bit, where overflow is defined as modulo 2^32, then converts
 * back and passes the result to SetValue.
 */
#include "common/variables/IntVariable.h"

#include "common/variables/ValueText.h"

namespace Ambergrid::Variables {

namespace {
// Two's-complement wrap instead of undefined overflow.
std::int32_t Wrap(std::uint32_t bits) {
    return static_cast<std::int32_t>(bits);
}
}  // namespace

void IntVariable::Add(std::int32_t amount) {
    // At the top of the range 2147483647 plus 1 gives -2147483648.
    SetValue(Wrap(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(amount)));
}

void IntVariable::Add(const IntVariable& other) {
    Add(other.value);
}

void IntVariable::Multiply(std::int32_t factor) {
    SetValue(Wrap(static_cast<std::uint32_t>(value) * static_cast<std::uint32_t>(factor)));
}

void IntVariable::Multiply(const IntVariable& other) {
    Multiply(other.value);
}

void IntVariable::Negate() {
    // Negating -2147483648 gives the same number again, as 2147483648 does not fit in 32 signed
    // bits.
    SetValue(Wrap(0u - static_cast<std::uint32_t>(value)));
}

std::string IntVariable::Serialize() const {
    return std::to_string(value);
}

void IntVariable::Deserialize(std::string_view s) {
    value = ValueText::ParseInt32(s);
}

}  // namespace Ambergrid::Variables
