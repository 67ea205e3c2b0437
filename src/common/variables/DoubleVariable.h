#pragma once
#include "common/variables/TypedVariable.h"

namespace Ambergrid::Variables {

// Stored in the general double format (15 significant digits).
class DoubleVariable final : public TypedVariable<double> {
public:
    std::string Serialize() const override;
    void Deserialize(std::string_view s) override;
};

}  // namespace Ambergrid::Variables
