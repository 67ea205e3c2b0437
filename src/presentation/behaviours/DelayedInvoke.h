#pragma once
#include "common/variables/FloatReference.h"
#include "platform/core/Behaviour.h"
#include "platform/core/CallbackList.h"

namespace Ambergrid::Runtime::Utility {

// Runs the actions wired in the scene after a delay, on creation or when asked.
class DelayedInvoke : public engine::Behaviour {
public:
    engine::CallbackList<> onExecute;
    Ambergrid::Variables::FloatReference delay;
    bool onAwake = true;

    // Below 0.001 s the actions run at once.
    void Invoke();

    void Awake() override;
};

}  // namespace Ambergrid::Runtime::Utility
