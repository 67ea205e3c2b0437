/*
 * Runs the shared threshold check with nothing extra before the else callbacks.
 */
#include "common/binding/FloatConditionalInvoke.h"

namespace Ambergrid::Runtime::DataBinding {

void FloatConditionalInvoke::OnValueChanged(float value) {
    Evaluate(value, [] {});
}

}  // namespace Ambergrid::Runtime::DataBinding
