#pragma once
#include <string>
#include <string_view>

#include "common/variables/TypedVariable.h"
#include "platform/animator/Animator.h"

namespace Ambergrid::Runtime::Animators {

// An animator parameter name as a shared asset, with its hash computed once.
// SetBool remembers the last value on the asset itself (not per animator):
// after SetBool(true) on one animator, SetBool(true) on another with the same
// asset is skipped until Reset().
class AnimatorParameterHash final : public ::Ambergrid::Variables::TypedVariable<std::string> {
public:
    int animatorHash = 0;
    bool isUsedOnce = false;
    bool boolValue = false;

    int Hash() const { return animatorHash; }

    // The name is authored as the value: its hash follows it on loading.
    void OnEnable() override;
    void OnInspectorChanged() override;

    void SetTrigger(engine::Animator& animator) const;
    void SetBool(engine::Animator& animator, bool on);
    void Reset() { isUsedOnce = false; }

    bool CanBeBoundToPrefs() const override { return false; }
    std::string Serialize() const override { return value; }
    void Deserialize(std::string_view s) override { value = std::string(s); }

private:
    void UpdateHash();
};

}  // namespace Ambergrid::Runtime::Animators
