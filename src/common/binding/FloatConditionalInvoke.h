/*
 * Checks floats, or ints converted to float, against a threshold whenever OnValueChanged is
 * called.
 */
#pragma once
#include "common/binding/ConditionalInvoke.h"
#include "common/variables/FloatReference.h"

namespace Ambergrid::Runtime::DataBinding {

class FloatConditionalInvoke
    : public ConditionalInvoke<float, ::Ambergrid::Variables::FloatReference> {
public:
    // A value equal to the threshold meets neither condition.
    void OnValueChanged(float value);
    // Converted and forwarded.
    void OnValueChanged(int value) { OnValueChanged(static_cast<float>(value)); }
};

}  // namespace Ambergrid::Runtime::DataBinding
