#pragma once

#include "platform/core/Math.h"

// What the run asks of the wallet: credit money, or credit it with flying
// banknote icons from a screen point. The wallet component implements it.
class MoneyWallet {
public:
    virtual ~MoneyWallet() = default;
    virtual void UpdateDollar(int amount) = 0;
    virtual void EarnDollars(engine::Vector3 screenPosition, int amount, int repetation) = 0;
};
