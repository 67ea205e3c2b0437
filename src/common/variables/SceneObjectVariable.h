#pragma once
#include "common/variables/ObjectReferenceVariable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Ambergrid::Variables {

// A scene object remembered by handle; reads null once the object is gone.
class SceneObjectVariable final : public ObjectReferenceVariable<engine::Ref<engine::GameObject>> {
};

}  // namespace Ambergrid::Variables
