/*
 * Folds the alpha and the two flags of nested canvas groups into one effect for an object.
 * Chain::Gather keeps the list of groups on and above that object, and runs Apply on each from the
 * root down with its current values.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasSystem.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

void CanvasGroup::OnEnable() {
    CanvasSystem::TreeChanged();
}

// Alphas multiply and flags only ever turn off: 0.5 above and 0.4 here give 0.2, or 0.4 when
// parents are ignored.
CanvasGroup::Effect CanvasGroup::Apply(Effect above) const {
    if (!enabled()) return above;
    Effect base = ignoreParentGroups_ ? Effect{} : above;
    base.alpha *= alpha_;
    base.interactable = base.interactable && interactable_;
    base.blocksRaycasts = base.blocksRaycasts && blocksRaycasts_;
    return base;
}

CanvasGroup::Effect CanvasGroup::Chain::Gather(const GameObject& object) {
    const CanvasSystem* system = Engine::Current().FindSystem<CanvasSystem>();
    const std::uint64_t version = system != nullptr ? system->treeVersion() : 0;
    if (system == nullptr || at_ != version || of_ != &object) {
        at_ = version;
        of_ = &object;
        groups_.clear();
        for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
            const auto& components = t->gameObject().components();
            // Walked backwards because the reversal below then restores component order within
            // each object.
            for (auto c = components.rbegin(); c != components.rend(); ++c) {
                if (CanvasGroup* group = CanvasGroupOf(**c)) groups_.emplace_back(group);
            }
        }
        std::reverse(groups_.begin(), groups_.end());
    }
    // Top-down; one that ignores its parents resets the fold.
    Effect effect;
    for (const Ref<CanvasGroup>& ref : groups_) {
        if (const CanvasGroup* group = ref.Get()) effect = group->Apply(effect);
    }
    return effect;
}

}  // namespace engine
