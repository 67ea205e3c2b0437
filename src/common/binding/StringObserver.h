#pragma once
#include <string>

#include "common/binding/DataObserver.h"
#include "common/variables/StringReference.h"

namespace Ambergrid::DataBinding {

// Follows a string variable.
class StringObserver : public DataObserver<Variables::StringReference, Variables::StringVariable,
                                           engine::CallbackList<std::string>, std::string> {};

}  // namespace Ambergrid::DataBinding
