#pragma once
#include <string>
#include <string_view>

#include "common/variables/TypedVariable.h"
#include "platform/animator/AnimationCurve.h"

namespace Ambergrid::Variables {

// A curve shared by the assets that shape a motion with it. Not offered for
// binding: a curve has no text form the preference store keeps.
class AnimationCurveVariable final : public TypedVariable<engine::AnimationCurve> {
public:
    bool CanBeBoundToPrefs() const override { return false; }

    // The number of keys, for logs.
    std::string Serialize() const override;
    void Deserialize(std::string_view s) override;
};

}  // namespace Ambergrid::Variables
