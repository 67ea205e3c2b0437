/*
 * Forwards five engine callbacks, each to its own public list, with no state or guard in between.
 * A list therefore runs as often as the engine makes the call: onFrame runs on every Update.
 */
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/CallbackList.h"

namespace Events::CallbackBinding {

// Runs scene-wired callback lists on its object's lifecycle callbacks.
class LifecycleCallbacks : public engine::Behaviour {
public:
    engine::CallbackList<> onCreated;
    engine::CallbackList<> onEnabled;
    engine::CallbackList<> onDisabled;
    engine::CallbackList<> onFrame;
    engine::CallbackList<> onDestroyed;

    void Awake() override { onCreated.Invoke(); }
    void OnEnable() override { onEnabled.Invoke(); }
    void OnDisable() override { onDisabled.Invoke(); }
    void Update() override { onFrame.Invoke(); }
    void OnDestroy() override { onDestroyed.Invoke(); }
};

}  // namespace Events::CallbackBinding
