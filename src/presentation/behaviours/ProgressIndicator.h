#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace Ambergrid::Runtime::Utility {

// A marker on a progress bar that maps the player's z between its start and
// the finish onto the middle 90 % of the bar.
class ProgressIndicator : public engine::Behaviour {
public:
    // The parent's rectangle and the own one, when not wired.
    engine::Ref<engine::RectTransform> progressBar;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> finishPoint;
    float fromMin = 0.0f;
    float fromMax = 0.0f;
    float toMin = 0.0f;
    float toMax = 0.0f;

    void Start() override;
    void Update() override;
};

}  // namespace Ambergrid::Runtime::Utility
