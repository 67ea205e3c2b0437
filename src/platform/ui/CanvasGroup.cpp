#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

CanvasGroup::Effect CanvasGroup::Apply(Effect above) const {
    if (!enabled()) return above;
    Effect base = ignoreParentGroups_ ? Effect{} : above;
    base.alpha *= alpha_;
    base.interactable = base.interactable && interactable_;
    base.blocksRaycasts = base.blocksRaycasts && blocksRaycasts_;
    return base;
}

CanvasGroup::Effect CanvasGroup::Gather(const GameObject& object) {
    // Groups fold top-down; one that ignores its parents resets the fold.
    const Transform* parent = object.transform().parent();
    Effect effect = parent != nullptr ? Gather(parent->gameObject()) : Effect{};
    for (const auto& component : object.components()) {
        if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get()))
            effect = group->Apply(effect);
    }
    return effect;
}

}  // namespace engine
