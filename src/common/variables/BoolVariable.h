#pragma once
#include "common/variables/TypedVariable.h"

namespace Ambergrid::Variables {

// Stored as "1" (true) or "0"; any text other than "1" reads as false.
class BoolVariable final : public TypedVariable<bool> {
public:
    void Negate();

    std::string Serialize() const override;
    void Deserialize(std::string_view s) override;
};

}  // namespace Ambergrid::Variables
