/*
 * Defines the virtual destructor that lets sources be destroyed through this interface.
 */
#include "platform/input/InputSource.h"

namespace engine {

InputSource::~InputSource() = default;

}  // namespace engine
