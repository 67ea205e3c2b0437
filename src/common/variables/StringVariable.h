#pragma once
#include <string>
#include "common/variables/TypedVariable.h"

namespace Ambergrid::Variables {

// Stored as the text itself.
class StringVariable final : public TypedVariable<std::string> {
public:
    std::string Serialize() const override;
    void Deserialize(std::string_view s) override;
};

}  // namespace Ambergrid::Variables
