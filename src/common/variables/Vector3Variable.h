#pragma once
#include "common/variables/TypedVariable.h"
#include "platform/core/Math.h"

namespace Ambergrid::Variables {

// Stored as "x&y&z" in the float format.
class Vector3Variable final : public TypedVariable<engine::Vector3> {
public:
    std::string Serialize() const override;
    void Deserialize(std::string_view s) override;
};

}  // namespace Ambergrid::Variables
