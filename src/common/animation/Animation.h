#pragma once
#include <functional>
#include <memory>
#include <typeinfo>

#include "common/animation/Lerper.h"

namespace Ambergrid::Modules {

class AnimationModule;

// What the animation module runs. TypedAnimation<T> moves a value of T; build
// one with AnimationModule::Animate<T>(setter). An animation is shared between
// its caller and the module's running list.
class Animation : public std::enable_shared_from_this<Animation> {
public:
    Animation() = default;
    virtual ~Animation() = default;
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    // The end was reached; set by the animation itself.
    bool IsDone() const { return isDone_; }

    // Run by the module in the pass after the animation is done.
    std::function<void()> onCompleted;

    // Back to the start: needed before a finished animation is started again.
    virtual void Reset() = 0;

protected:
    friend class AnimationModule;
    // One frame of progress; called by the module only.
    virtual void Update() = 0;

    // Onto / off the module's running list.
    void AddToModule();
    void RemoveFromModule();
    // The module's lerper for a type; engine::MissingKeyError when there is none.
    static const Lerper& LookUpLerper(const std::type_info& type);

    bool isDone_ = false;
};

}  // namespace Ambergrid::Modules
