#pragma once

namespace engine {

class Animator;
struct AnimatorStateInfo;

// Code attached to a state of an AnimatorController. Each Animator makes its
// own instances from the controller's factories, so a behaviour may keep
// per-character data. Calls come from the animator's update; what they throw
// is logged and the update goes on.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour();

    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {}
};

}  // namespace engine
