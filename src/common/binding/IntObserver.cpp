/*
 * Applies a linear transform to the event, then passes it to the base.
 */
#include "common/binding/IntObserver.h"

namespace Ambergrid::DataBinding {

void IntObserver::OnValueChanged(ValueChanged& evt) {
    // Unsigned because signed overflow would be undefined; negative multipliers still work modulo
    // 2^32.
    const auto wide =
        static_cast<std::uint32_t>(offset) +
        static_cast<std::uint32_t>(multiplier) * static_cast<std::uint32_t>(evt.value);
    evt.value = static_cast<std::int32_t>(wide);
    DataObserver::OnValueChanged(evt);
}

}  // namespace Ambergrid::DataBinding
