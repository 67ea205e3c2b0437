#pragma once
#include <string>

#include "platform/Prelude.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

// The button through which every rewarded offer starts: a press asks
// AdManager for a video (waiting up to 1 s for one), shows a waiting
// indicator meanwhile, and runs the scene's success, failure or timeout
// actions. Its analytics events carry the level counter + lvlOffset.
class RewardedButton : public Behaviour {
public:
    static constexpr float kTimeout = 1.0f;

    Ref<engine::Button> button;
    Ref<engine::Image> imgVideo;
    Ref<engine::Image> imgProgress;
    // Placement name for analytics; empty: no events.
    std::string id;
    int lvlOffset = 0;
    CallbackList<> onSuccess;
    CallbackList<> onFail;
    CallbackList<> onTimeout;
    engine::Sequence scaleSeq;

    void Start() override;
    void TryShowRewarded();

private:
    void ResetButton();
};
