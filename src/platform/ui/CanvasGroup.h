#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {

class GameObject;

// Fades, locks or lets clicks through a whole UI subtree at once.
class CanvasGroup : public Behaviour {
public:
    CanvasGroup() = default;
    CanvasGroup* AsCanvasGroup() final { return this; }

    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);  // clamped to 0..1
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
    // Stops the walk up: groups above this one do not apply below it.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

    // What the enabled groups on the object and its parents add up to.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // Folds this group into an effect gathered from above it.
    Effect Apply(Effect above) const;

    // The canvas system keeps the groups of each canvas; a new one tells it.
    void OnEnable() override;

    // The effect on one object, asked every frame: the groups on it and above
    // it are found again only after the UI changed (CanvasSystem::treeVersion),
    // their values are read each time.
    class Chain {
    public:
        Effect Gather(const GameObject& object);

    private:
        std::vector<Ref<CanvasGroup>> groups_;  // top-down
        std::uint64_t at_ = 0;
        const GameObject* of_ = nullptr;
    };

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

inline CanvasGroup* CanvasGroupOf(const Component& component) {
    Behaviour* b = component.asBehaviour();
    return b != nullptr ? b->AsCanvasGroup() : nullptr;
}

}  // namespace engine
