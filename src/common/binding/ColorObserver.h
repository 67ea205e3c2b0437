#pragma once
#include "common/binding/DataObserver.h"
#include "common/variables/ColorReference.h"

namespace Ambergrid::DataBinding {

// Follows a colour variable.
class ColorObserver : public DataObserver<Variables::ColorReference, Variables::ColorVariable,
                                          engine::CallbackList<engine::Color>, engine::Color> {};

}  // namespace Ambergrid::DataBinding
