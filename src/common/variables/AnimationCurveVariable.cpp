/*
 * Writes a curve only as its key count, from which it cannot be rebuilt, so reading text back
 * always throws FormatError.
 */
#include "common/variables/AnimationCurveVariable.h"

#include <fmt/format.h>

#include "platform/core/Errors.h"

namespace Ambergrid::Variables {

std::string AnimationCurveVariable::Serialize() const { return fmt::format("{} keys", value.keys.size()); }

void AnimationCurveVariable::Deserialize(std::string_view s) {
    throw engine::FormatError(fmt::format("Variable {} holds a curve and cannot be read from \"{}\"", name(), s));
}

}  // namespace Ambergrid::Variables
