#include "run/wallet/MoneyEarnListener.h"

#include "common/variables/IntVariable.h"
#include "common/variables/Variable.h"
#include "platform/core/Errors.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"

using Ambergrid::Variables::IntVariable;
using Ambergrid::Variables::Variable;

void MoneyEarnListener::Roll(int amount, float duration) {
    IntVariable* total = totalMoney;
    if (total == nullptr) return;
    // Bound to the variable, not to this listener: the roll finishes even if the HUD goes first.
    engine::TweenHandle tween = engine::Tween::To(
        *total, [total] { return total->Value(); }, [total](int v) { total->SetValue(v); }, total->Value() + amount,
        duration);
    // Out-quadratic, the tweens' default ease, both for the earn roll and the amount roll.
    tween.SetEase(engine::Ease::OutQuad).OnComplete([] { Variable::SavePrefs(); });
}

void MoneyEarnListener::SetTotalMoneyAmount(int amount) { Roll(amount, kAmountRoll); }

void MoneyEarnListener::OnMoneyEarned(const std::any& obj) {
    const int* n = std::any_cast<int>(&obj);
    if (n == nullptr) {
        throw engine::InvalidCastError("Specified cast is not valid: expected an int, got " +
                                       std::string(obj.has_value() ? obj.type().name() : "nothing"));
    }
    if (totalMoney == nullptr) return;
    if (*n < kAnimatedFrom) {
        totalMoney->SetValue(totalMoney->Value() + *n);
        Variable::SavePrefs();
        return;
    }
    Roll(*n, kEarnRoll);
}
