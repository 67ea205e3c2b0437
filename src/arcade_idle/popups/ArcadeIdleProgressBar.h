#pragma once

#include <string_view>

#include "platform/Prelude.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The current house's title and how much of its total price is paid.
class ArcadeIdleProgressBar : public engine::Behaviour {
public:
    Ref<engine::Text> houseTitleText;
    Ref<engine::Text> targetAmountText;
    Ref<engine::Text> currentAmountText;
    Ref<engine::Image> fillImage;

    void SetHouseTitle(std::string_view title);
    void SetTargetAmount(std::string_view text);
    void SetCurrentAmount(std::string_view text);
    // 0 empty, 1 full.
    void SetFillAmount(float ratio);
};
