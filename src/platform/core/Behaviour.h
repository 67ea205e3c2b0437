#pragma once
#include <cstdint>
#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace engine {

class Collider;
struct Collision;
struct PointerEventData;
class CanvasGroup;
class UIBehaviour;

// A component with an enabled switch and the engine's callbacks. Game
// components derive from it and override what they need; every callback is
// called through the engine, which catches and logs what they throw.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Stepwise routines: run now until the first wait, then resumed by the
    // engine. They stop when this object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    int executionOrder() const { return executionOrder_; }
    std::uint64_t creationSequence() const { return sequence_; }

    // Which of Update, LateUpdate and FixedUpdate this class overrides: the
    // frame calls a behaviour only in the phases it takes part in.
    enum FrameCallback : std::uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4, kAllFrameCallbacks = 7 };
    std::uint8_t frameCallbacks() const { return frameCallbacks_; }
    // The concrete class overrides a trigger or collision callback; the physics
    // step only forms pairs that someone will hear.
    bool listensForContacts() const { return listensForContacts_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnPointerEnter(const PointerEventData& /*event*/) {}
    virtual void OnPointerExit(const PointerEventData& /*event*/) {}
    virtual void OnPointerDown(const PointerEventData& /*event*/) {}
    virtual void OnPointerUp(const PointerEventData& /*event*/) {}
    // This behaviour as a UI behaviour, or null: pointer routing asks it of
    // every behaviour it sends to, without a cast.
    virtual UIBehaviour* AsUIBehaviour() { return nullptr; }
    // Likewise for the canvas groups the UI folds over its trees.
    virtual CanvasGroup* AsCanvasGroup() { return nullptr; }

protected:
    Behaviour() = default;

private:
    friend class Engine;
    friend class GameObject;
    friend class RoutineScheduler;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    bool queuedForStart_ = false;
    bool pendingBuild_ = false;  // Awake waits for the build scope that created it
    bool destroyed_ = false;     // left the update lists; freed at the end of the frame
    bool listensForContacts_ = false;
    bool listensForVisibility_ = false;
    bool listensForPointer_ = false;
    bool countedAsWorldPointerListener_ = false;  // a pointer listener outside the UI, in the engine's count
    std::uint8_t frameCallbacks_ = kAllFrameCallbacks;
    int routineCount_ = 0;
    int executionOrder_ = 0;
    std::uint64_t sequence_ = 0;
};

namespace detail {

// A callback counts as overridden unless T plainly inherits Behaviour's empty
// one; one that cannot be named from here (redeclared protected or private,
// overloaded) is taken as overridden, which only costs a call.
#define BILLFOLD_CALLBACK_OVERRIDE_(Name)                                                \
    template <class T>                                                                 \
    constexpr bool Overrides##Name() {                                                 \
        if constexpr (requires { &T::Name; }) {                                        \
            return !std::is_same_v<decltype(&T::Name), decltype(&Behaviour::Name)>;    \
        } else {                                                                       \
            return true;                                                               \
        }                                                                              \
    }
BILLFOLD_CALLBACK_OVERRIDE_(Update)
BILLFOLD_CALLBACK_OVERRIDE_(LateUpdate)
BILLFOLD_CALLBACK_OVERRIDE_(FixedUpdate)
BILLFOLD_CALLBACK_OVERRIDE_(OnTriggerEnter)
BILLFOLD_CALLBACK_OVERRIDE_(OnTriggerExit)
BILLFOLD_CALLBACK_OVERRIDE_(OnCollisionEnter)
BILLFOLD_CALLBACK_OVERRIDE_(OnCollisionExit)
BILLFOLD_CALLBACK_OVERRIDE_(OnBecameVisible)
BILLFOLD_CALLBACK_OVERRIDE_(OnBecameInvisible)
BILLFOLD_CALLBACK_OVERRIDE_(OnPointerEnter)
BILLFOLD_CALLBACK_OVERRIDE_(OnPointerExit)
BILLFOLD_CALLBACK_OVERRIDE_(OnPointerDown)
BILLFOLD_CALLBACK_OVERRIDE_(OnPointerUp)
#undef BILLFOLD_CALLBACK_OVERRIDE_

template <class T>
constexpr std::uint8_t FrameCallbacksOf() {
    return static_cast<std::uint8_t>((OverridesUpdate<T>() ? Behaviour::kUpdate : 0) |
                                     (OverridesLateUpdate<T>() ? Behaviour::kLateUpdate : 0) |
                                     (OverridesFixedUpdate<T>() ? Behaviour::kFixedUpdate : 0));
}

}  // namespace detail

}  // namespace engine
