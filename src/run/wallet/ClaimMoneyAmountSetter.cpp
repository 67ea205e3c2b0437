/*
 * Shows the level's money times a factor, then stores that product as the level's money;
 * SetAmountText must run before SetAmount.
 */
#include "run/wallet/ClaimMoneyAmountSetter.h"

#include <string>

#include "common/variables/IntVariable.h"
#include "platform/ui/Text.h"

void ClaimMoneyAmountSetter::SetAmountText(int factor) {
    moneyAmount = factor * (levelMoney != nullptr ? levelMoney->Value() : 0);
    if (engine::Text* label = moneyAmountText.Get()) label->SetText(std::to_string(moneyAmount));
}

void ClaimMoneyAmountSetter::SetAmount() {
    if (levelMoney != nullptr) levelMoney->SetValue(moneyAmount);
}
