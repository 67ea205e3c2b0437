#pragma once
#include "platform/Prelude.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Ambergrid::Variables {
class BoolVariable;
}
namespace engine {
class Sprite;
}
class VideoIconShake;

// An upgrade button that can be had once for a video: shown lively (full
// opacity, shaking icon) until the offer is spent, then greyed out.
class UpgradeButtonRw : public Behaviour {
public:
    Ref<engine::Button> rewardedButton;
    Ref<engine::Text> freeText;
    Ref<engine::Image> videoImage;
    Ref<VideoIconShake> iconShake;
    engine::Sprite* buttonImage = nullptr;
    engine::Sprite* disabledButtonImage = nullptr;
    // The rewarded offer has been used.
    Ambergrid::Variables::BoolVariable* levelRewardedSpent = nullptr;

    void EnableRewardedButton();
    void DisableRewardedButton();
    void ScaleObject(float scale);

private:
    void Present(bool interactable, engine::Sprite* sprite, float alpha);
};
