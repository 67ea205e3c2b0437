#pragma once

#include "common/variables/TypedVariable.h"

namespace Ambergrid::Variables {

// Stored in the general float format (7 significant digits).
class FloatVariable final : public TypedVariable<float> {
public:
    void Add(float amount);
    void Add(const FloatVariable& other);
    void Multiply(float factor);
    void Multiply(const FloatVariable& other);
    void Negate();

    std::string Serialize() const override;
    void Deserialize(std::string_view s) override;
};

}  // namespace Ambergrid::Variables
