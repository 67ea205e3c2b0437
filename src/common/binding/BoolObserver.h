#pragma once
#include "common/binding/DataObserver.h"
#include "common/variables/BoolReference.h"

namespace Ambergrid::DataBinding {

// Follows a bool; each change (optionally negated) also runs onTrue or
// onFalse at once. The negation is written into the shared event, so
// listeners after this one on the same variable see the negated value.
class BoolObserver : public DataObserver<Variables::BoolReference, Variables::BoolVariable,
                                         engine::CallbackList<bool>, bool> {
public:
    bool negate = false;
    engine::CallbackList<> onTrue;
    engine::CallbackList<> onFalse;

    BILLFOLD_REFLECT_DERIVED(BoolObserver, DataObserver, negate)

    void OnValueChanged(ValueChanged& evt) override;
};

}  // namespace Ambergrid::DataBinding
