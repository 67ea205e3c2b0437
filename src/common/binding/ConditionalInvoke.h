#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/CallbackList.h"
#include "platform/data/EnumTable.h"
#include "platform/data/Reflect.h"

namespace Ambergrid::Runtime::DataBinding {

enum class InvokeCondition { LessThan = 0, GreaterThan = 1 };
BILLFOLD_ENUM(InvokeCondition, LessThan, GreaterThan)

// Shared body of the threshold invokers: calls `action` when a value is below
// (LessThan) or above (GreaterThan) the threshold, else `elseAction` when
// invokeElse is set. Unless continuous, the first call of either kind is the
// last: later values are ignored.
template <class T, class TRef>
class ConditionalInvoke : public engine::Behaviour {
public:
    using Condition = InvokeCondition;

    Condition condition = Condition::GreaterThan;
    TRef threshold;
    bool continuous = false;
    bool invokeElse = false;
    engine::CallbackList<T> action;
    engine::CallbackList<T> elseAction;
    bool shouldInvoke = true;
    float lastVal = 0.0f;

    static void Reflect(engine::Reflector<ConditionalInvoke>& r) {
        r.Field("condition", &ConditionalInvoke::condition)
            .Field("threshold", &ConditionalInvoke::threshold)
            .Field("continuous", &ConditionalInvoke::continuous)
            .Field("invokeElse", &ConditionalInvoke::invokeElse);
    }

    void OnInvoked() {
        if (!continuous) shouldInvoke = false;
    }

protected:
    // `beforeElse` runs just before the else callbacks.
    template <class BeforeElse>
    void Evaluate(T value, BeforeElse&& beforeElse) {
        lastVal = static_cast<float>(value);
        if (!shouldInvoke) return;
        const T limit = threshold.Value();
        const bool met = condition == Condition::LessThan ? value < limit : value > limit;
        if (met) {
            OnInvoked();
            action.Invoke(value);
        } else if (invokeElse) {
            OnInvoked();
            beforeElse();
            elseAction.Invoke(value);
        }
    }
};

}  // namespace Ambergrid::Runtime::DataBinding
