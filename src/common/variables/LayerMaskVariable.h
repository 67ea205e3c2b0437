#pragma once
#include "common/variables/TypedVariable.h"
#include "platform/core/LayerMask.h"

namespace Ambergrid::Variables {

// Not offered for binding; its text is the mask in decimal.
class LayerMaskVariable final : public TypedVariable<engine::LayerMask> {
public:
    bool CanBeBoundToPrefs() const override { return false; }

    std::string Serialize() const override;
    void Deserialize(std::string_view s) override;
};

}  // namespace Ambergrid::Variables
