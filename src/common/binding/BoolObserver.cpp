/*
 * On a change, negates first, so onModified, onTrue and onFalse all follow the same result.
 */
#include "common/binding/BoolObserver.h"

namespace Ambergrid::DataBinding {

void BoolObserver::OnValueChanged(ValueChanged& evt) {
    evt.value = evt.value != negate;
    DataObserver::OnValueChanged(evt);
    if (evt.value) {
        onTrue.Invoke();
    } else {
        onFalse.Invoke();
    }
}

}  // namespace Ambergrid::DataBinding
