#pragma once

#include "platform/Prelude.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// The panel that offers a money pile's amount for a rewarded video.
class ArcadeIdleMoneyPopUp : public engine::Behaviour {
public:
    Ref<engine::Text> moneyAmountText;
    Ref<engine::RectTransform> popUp;

    void MoveIn();
    void MoveOut();
};
