/*
 * Hands each int to the base's Evaluate, with a lambda that logs "Else " and the object's name.
 */
#include "common/binding/IntConditionalInvoke.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace Ambergrid::Runtime::DataBinding {

void IntConditionalInvoke::OnValueChanged(std::int32_t value) {
    Evaluate(value, [this] { engine::Debug::Log("Else " + gameObject().name()); });
}

}  // namespace Ambergrid::Runtime::DataBinding
