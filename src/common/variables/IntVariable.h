#pragma once
#include <cstdint>
#include "common/variables/TypedVariable.h"

namespace Ambergrid::Variables {

// A 32-bit integer stored in decimal. Arithmetic wraps like the 32-bit integers it models.
class IntVariable final : public TypedVariable<std::int32_t> {
public:
    void Add(std::int32_t amount);
    void Add(const IntVariable& other);
    void Multiply(std::int32_t factor);
    void Multiply(const IntVariable& other);
    void Negate();

    std::string Serialize() const override;
    void Deserialize(std::string_view s) override;
};

}  // namespace Ambergrid::Variables
