#pragma once
#include <cstdint>

#include "common/binding/DataObserver.h"
#include "common/variables/IntReference.h"

namespace Ambergrid::DataBinding {

// Follows an int and delivers each change as offset + multiplier * value
// (32-bit, wrapping). The pushes of the first frame and of enabling are raw.
// The transformed value is written into the shared event, so listeners after
// this one on the same variable receive it too.
class IntObserver : public DataObserver<Variables::IntReference, Variables::IntVariable,
                                        engine::CallbackList<std::int32_t>, std::int32_t> {
public:
    std::int32_t multiplier = 1;
    std::int32_t offset = 0;

    BILLFOLD_REFLECT_DERIVED(IntObserver, DataObserver, multiplier, offset)

    void OnValueChanged(ValueChanged& evt) override;
};

}  // namespace Ambergrid::DataBinding
