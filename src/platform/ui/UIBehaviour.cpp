/*
 * Gives UI components their object's RectTransform, adding one on first use if the object has a
 * plain Transform.
 */
#include "platform/ui/UIBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

UIBehaviour::~UIBehaviour() = default;

RectTransform& UIBehaviour::rectTransform() {
    if (transform().isRect()) return static_cast<RectTransform&>(transform());
    return *gameObject().AddComponent<RectTransform>();
}

}  // namespace engine
