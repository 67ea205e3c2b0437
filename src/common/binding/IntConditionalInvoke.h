#pragma once
#include <cstdint>

#include "common/binding/ConditionalInvoke.h"
#include "common/variables/IntReference.h"

namespace Ambergrid::Runtime::DataBinding {

// Logs "Else " and its object's name before running the else callbacks.
class IntConditionalInvoke
    : public ConditionalInvoke<std::int32_t, ::Ambergrid::Variables::IntReference> {
public:
    void OnValueChanged(std::int32_t value);
    // Floats are not this invoker's business: ignored, not even remembered.
    void OnValueChanged(float /*value*/) {}
};

}  // namespace Ambergrid::Runtime::DataBinding
