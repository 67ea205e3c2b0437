#pragma once
#include "common/variables/TypedVariable.h"
#include "platform/core/Color.h"

namespace Ambergrid::Variables {

// Stored as "r&g&b&a" in the float format.
class ColorVariable final : public TypedVariable<engine::Color> {
public:
    // Component-wise product / sum (no clamping).
    void Multiply(engine::Color other);
    void Add(engine::Color other);

    std::string Serialize() const override;
    void Deserialize(std::string_view s) override;
};

}  // namespace Ambergrid::Variables
