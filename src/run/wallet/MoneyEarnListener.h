#pragma once

#include <any>

#include "platform/Prelude.h"

namespace Ambergrid::Variables {
class IntVariable;
}

// Counts a money total up: small sums at once, larger ones as a short roll.
class MoneyEarnListener : public Behaviour {
public:
    static constexpr int kAnimatedFrom = 5;
    static constexpr float kEarnRoll = 1.1f;
    static constexpr float kAmountRoll = 0.5f;

    Ambergrid::Variables::IntVariable* totalMoney = nullptr;

    void SetTotalMoneyAmount(int amount);
    // `obj` holds an int; anything else is an engine::InvalidCastError.
    void OnMoneyEarned(const std::any& obj);

private:
    void Roll(int amount, float duration);
};
