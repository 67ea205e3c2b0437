#pragma once
#include <cstdint>
#include "common/variables/TypedVariable.h"

namespace Ambergrid::Variables {

// A 64-bit integer stored in decimal.
class LongVariable final : public TypedVariable<std::int64_t> {
public:
    void Add(std::int32_t amount);

    std::string Serialize() const override;
    void Deserialize(std::string_view s) override;
};

}  // namespace Ambergrid::Variables
