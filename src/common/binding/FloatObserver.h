#pragma once
#include "common/binding/DataObserver.h"
#include "common/variables/FloatReference.h"

namespace Ambergrid::DataBinding {

// Follows a float variable.
class FloatObserver : public DataObserver<Variables::FloatReference, Variables::FloatVariable,
                                          engine::CallbackList<float>, float> {};

}  // namespace Ambergrid::DataBinding
