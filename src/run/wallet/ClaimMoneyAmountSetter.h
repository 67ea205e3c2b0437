#pragma once

#include "platform/Prelude.h"

namespace Ambergrid::Variables {
class IntVariable;
}
namespace engine {
class Text;
}

// The amount label of a multiplied claim, and the button that takes it.
class ClaimMoneyAmountSetter : public Behaviour {
public:
    Ambergrid::Variables::IntVariable* levelMoney = nullptr;
    int multiplier = 1;
    Ref<engine::Text> moneyAmountText;
    int moneyAmount = 0;

    void SetAmountText(int multiplier);
    void SetAmount();
};
