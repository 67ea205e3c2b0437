#include "platform/ui/UIBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

UIBehaviour::~UIBehaviour() = default;

RectTransform& UIBehaviour::rectTransform() {
    if (auto* rt = dynamic_cast<RectTransform*>(&transform())) return *rt;
    return *gameObject().AddComponent<RectTransform>();
}

}  // namespace engine
