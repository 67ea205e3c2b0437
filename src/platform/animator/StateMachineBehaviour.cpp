/*
 * Defines the behaviour's virtual destructor out of line, in one translation unit.
 */
#include "platform/animator/StateMachineBehaviour.h"

namespace engine {

StateMachineBehaviour::~StateMachineBehaviour() = default;

}  // namespace engine
