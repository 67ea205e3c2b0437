/*
 * Steps a state machine per layer over parameters shared by the whole animator. Setters only store
 * values and Play only queues a state; the changes happen in Advance, which moves each layer's
 * time, runs the state callbacks and then takes at most one transition per layer. Callbacks may
 * call back into the animator, so while advancing_ is set, replacing the controller or resetting
 * on disable is postponed to the end of Advance. values_ and layers_ run parallel to the
 * controller's parameters and layers, and Bind rebuilds both.
 */
#include "platform/animator/Animator.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/animator/AnimatorSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace engine {

namespace {

using ParameterType = AnimatorControllerParameterType;

// Normalized times count whole loops, so 1.8 is 80% into the second one. With exit time 0.75,
// moving from 1.7 to 1.8 takes the floor from 0 to 1 and fires, while 1.8 to 1.9 does not. Without
// looping, or from exit time 1 upwards, it is a plain threshold that stays reached.
bool ExitTimeReached(float previous, float now, float exitTime, bool loop) {
    if (!loop || exitTime >= 1.0f) return now >= exitTime;
    // A looping state passes a fractional exit time once per loop.
    return std::floor(now - exitTime) > std::floor(previous - exitTime);
}

}  // namespace

Animator::Animator() = default;

Animator::~Animator() {
    if (system_ != nullptr) system_->Remove(*this);
}

void Animator::OnEnable() {
    // A non-null system_ marks the animator as registered already, so it is not added twice.
    if (system_ == nullptr) Engine::Current().System<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable() {
    if (system_ != nullptr) system_->Remove(*this);
    if (keepAnimatorStateOnDisable) return;
    if (advancing_) {
        // Resetting now would set the layer's state to -1 while AdvanceLayer or EnterState is
        // still working with it, so Advance does it once the layers are done.
        resetAfterAdvance_ = true;  // a state callback switched us off mid-update
    } else {
        ResetToDefaults();
    }
}

// ---- controller -----------------------------------------------------------------

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
    if (advancing_) {
        // Replacing now would free the behaviour that is calling us.
        pendingController_ = std::move(controller);
        // A separate flag is needed because a null controller is a valid request too: it removes
        // the current one.
        hasPendingController_ = true;
        return;
    }
    Bind(std::move(controller));
}

void Animator::Bind(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // This destroys the old behaviour instances, which is why it must not run during their
    // callbacks. The warning lists are emptied as well, so a new controller's missing names are
    // reported afresh. With a null controller the animator is left with no layers and no values.
    layers_.clear();
    values_.clear();
    warnedParameters_.clear();
    warnedLayers_.clear();
    if (!controller_) return;
    layers_.resize(static_cast<std::size_t>(controller_->layerCount()));
    for (int l = 0; l < controller_->layerCount(); ++l) {
        const auto& layer = controller_->layer(l);
        auto& runtime = layers_[static_cast<std::size_t>(l)];
        // One list per state, at the state's own index, even for states without behaviours; the
        // update indexes it directly.
        runtime.behaviours.resize(layer.states.size());
        for (std::size_t s = 0; s < layer.states.size(); ++s) {
            for (const auto& factory : layer.states[s].behaviours) {
                Engine::Guard(*this, "state behaviour factory", [&] {
                    // A factory may return null. Such results are dropped here, so the callback
                    // loops can use the pointers unchecked.
                    if (auto behaviour = factory()) runtime.behaviours[s].push_back(std::move(behaviour));
                });
            }
        }
    }
    ResetToDefaults();
}

// Sends no callbacks and keeps the behaviour instances. State -1 makes the next AdvanceLayer enter
// the default state, and a Play that is still queued is discarded.
void Animator::ResetToDefaults() {
    if (!controller_) return;
    const auto& parameters = controller_->parameters();
    // The index of a value equals the index of its parameter in the controller; conditions and
    // speed parameters rely on that.
    values_.assign(parameters.size(), Value{});
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        values_[i].f = parameters[i].defaultFloat;
        values_[i].i = parameters[i].defaultInt;
        values_[i].b = parameters[i].defaultBool;
    }
    for (int l = 0; l < layerCount(); ++l) {
        auto& runtime = layers_[static_cast<std::size_t>(l)];
        runtime.state = -1;
        runtime.time = 0.0f;
        runtime.previousNormalized = 0.0f;
        runtime.pendingState = -1;
        runtime.weight = controller_->layer(l).defaultWeight;
    }
}

// ---- parameters -----------------------------------------------------------------

Animator::Value* Animator::Slot(int id, std::string_view name, ParameterType type, bool readBool) const {
    if (controller_) {
        const int index = controller_->FindParameter(id);
        if (index >= 0) {
            const ParameterType actual = controller_->parameters()[static_cast<std::size_t>(index)].type;
            // A parameter of another type is treated like a missing one. The exception is for
            // GetBool, which may read a trigger, whereas SetBool may not write one.
            if (actual == type || (readBool && actual == ParameterType::Trigger)) {
                // The const getters and the setters share this lookup, hence the cast; only the
                // setters write through the pointer.
                return const_cast<Value*>(&values_[static_cast<std::size_t>(index)]);
            }
        }
    }
    // Remembered by id, so asking by name and by hash counts as the same parameter and warns once
    // between them.
    if (std::find(warnedParameters_.begin(), warnedParameters_.end(), id) == warnedParameters_.end()) {
        warnedParameters_.push_back(id);
        const std::string shown = name.empty() ? fmt::format("Hash {}", id) : std::string(name);
        Debug::LogWarning("Parameter '" + shown + "' does not exist.");
    }
    return nullptr;
}

// Ignores the type and logs nothing, so it suits probing for optional parameters.
bool Animator::HasParameter(int id) const { return controller_ && controller_->FindParameter(id) >= 0; }

void Animator::SetFloat(std::string_view name, float value) {
    // The hash does the lookup; the name is passed along only to make the warning readable.
    if (Value* v = Slot(StringToHash(name), name, ParameterType::Float)) v->f = value;
}
void Animator::SetFloat(int id, float value) {
    if (Value* v = Slot(id, {}, ParameterType::Float)) v->f = value;
}
float Animator::GetFloat(std::string_view name) const {
    const Value* v = Slot(StringToHash(name), name, ParameterType::Float);
    // A missing parameter reads as 0, just as it reads as false in GetBool.
    return v != nullptr ? v->f : 0.0f;
}
float Animator::GetFloat(int id) const {
    const Value* v = Slot(id, {}, ParameterType::Float);
    return v != nullptr ? v->f : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = Slot(StringToHash(name), name, ParameterType::Int)) v->i = value;
}
void Animator::SetInteger(int id, int value) {
    if (Value* v = Slot(id, {}, ParameterType::Int)) v->i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const Value* v = Slot(StringToHash(name), name, ParameterType::Int);
    return v != nullptr ? v->i : 0;
}
int Animator::GetInteger(int id) const {
    const Value* v = Slot(id, {}, ParameterType::Int);
    return v != nullptr ? v->i : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Slot(StringToHash(name), name, ParameterType::Bool)) v->b = value;
}
void Animator::SetBool(int id, bool value) {
    if (Value* v = Slot(id, {}, ParameterType::Bool)) v->b = value;
}
bool Animator::GetBool(std::string_view name) const {
    const Value* v = Slot(StringToHash(name), name, ParameterType::Bool, true);
    return v != nullptr && v->b;
}
bool Animator::GetBool(int id) const {
    const Value* v = Slot(id, {}, ParameterType::Bool, true);
    return v != nullptr && v->b;
}

void Animator::SetTrigger(std::string_view name) {
    // A trigger is kept in the bool field. It stays true over any number of updates until
    // EvaluateTransitions uses it, ResetTrigger clears it or the defaults are restored.
    if (Value* v = Slot(StringToHash(name), name, ParameterType::Trigger)) v->b = true;
}
void Animator::SetTrigger(int id) {
    if (Value* v = Slot(id, {}, ParameterType::Trigger)) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = Slot(StringToHash(name), name, ParameterType::Trigger)) v->b = false;
}
void Animator::ResetTrigger(int id) {
    if (Value* v = Slot(id, {}, ParameterType::Trigger)) v->b = false;
}

// ---- layers and states ----------------------------------------------------------

bool Animator::ValidLayer(int layer) const {
    // Without a controller layerCount() is 0, so passing this test also proves that controller_ is
    // set and that the index fits layers_.
    if (layer >= 0 && layer < layerCount()) return true;
    // Once per index: state queries run every frame.
    if (std::find(warnedLayers_.begin(), warnedLayers_.end(), layer) == warnedLayers_.end()) {
        warnedLayers_.push_back(layer);
        Debug::LogWarning(fmt::format("Invalid layer index {} on animator '{}'.", layer, name()));
    }
    return false;
}

std::string Animator::GetLayerName(int layer) const {
    return ValidLayer(layer) ? controller_->layer(layer).name : std::string{};
}

// Searches without a warning and returns the first match if names repeat. With no controller the
// loop has no rounds, so controller_ is not touched.
int Animator::GetLayerIndex(std::string_view layerName) const {
    for (int l = 0; l < layerCount(); ++l) {
        if (controller_->layer(l).name == layerName) return l;
    }
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    return ValidLayer(layer) ? layers_[static_cast<std::size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!ValidLayer(layer)) return;
    // std::clamp would let a NaN through, so it is refused here; infinities are ignored too rather
    // than clamped.
    if (!std::isfinite(weight)) return;
    layers_[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Queue(layer, StringToHash(stateName), std::string(stateName), normalizedTime);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    Queue(layer, stateNameHash, fmt::format("Hash {}", stateNameHash), normalizedTime);
}

void Animator::Queue(int layer, int stateHash, const std::string& shownName, float normalizedTime) {
    if (!ValidLayer(layer)) return;
    const int state = controller_->FindState(layer, stateHash);
    if (state < 0) {
        Debug::LogWarning(fmt::format("State '{}' could not be found on layer {} of animator '{}'.", shownName,
                                      layer, name()));
        return;
    }
    auto& runtime = layers_[static_cast<std::size_t>(layer)];
    // One slot per layer: a second Play before the next update replaces the first.
    runtime.pendingState = state;
    // A NaN or infinite start falls back to the beginning. Negative values are stored as they are
    // and raised to 0 in EnterState.
    runtime.pendingNormalizedTime = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
}

float Animator::SpeedMultiplier(const AnimatorController::State& state) const {
    // A negative index means that no parameter scales this state.
    if (state.speedParameter < 0) return 1.0f;
    return values_[static_cast<std::size_t>(state.speedParameter)].f;
}

// Not wrapped for loops: 5 seconds into a state of length 2 gives 2.5. The layer must be valid, as
// it is not checked here.
float Animator::NormalizedTime(int layer) const {
    const auto& runtime = layers_[static_cast<std::size_t>(layer)];
    if (runtime.state < 0) return 0.0f;
    const float length = controller_->layer(layer).states[static_cast<std::size_t>(runtime.state)].definition.length;
    // A state of length 0 is over as soon as it is entered.
    return length > 0.0f ? runtime.time / length : 1.0f;
}

AnimatorStateInfo Animator::StateInfo(int layer, int state) const {
    AnimatorStateInfo info;
    if (state < 0) return info;
    const auto& s = controller_->layer(layer).states[static_cast<std::size_t>(state)];
    const auto& runtime = layers_[static_cast<std::size_t>(layer)];
    info.shortNameHash = s.nameHash;
    info.fullPathHash = s.fullPathHash;
    info.length = s.definition.length;
    info.loop = s.definition.loop;
    info.speed = s.definition.speed;
    info.speedMultiplier = SpeedMultiplier(s);
    // Time is known only for the state the layer is really in. When the default state is described
    // before the first update, normalizedTime keeps its initial value.
    if (runtime.state == state) info.normalizedTime = NormalizedTime(layer);
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!ValidLayer(layer)) return {};
    const auto& runtime = layers_[static_cast<std::size_t>(layer)];
    const int state = runtime.state >= 0 ? runtime.state : controller_->layer(layer).defaultState;
    return StateInfo(layer, state);
}

// ---- the update -----------------------------------------------------------------

void Animator::Advance(float deltaTime) {
    if (!controller_) return;
    // From here until it is cleared, SetRuntimeAnimatorController and OnDisable leave their work
    // to the code after the loop.
    advancing_ = true;
    for (int l = 0; l < layerCount(); ++l) {
        if (!isActiveAndEnabled() || hasPendingController_) break;  // a callback switched us off or over
        AdvanceLayer(l, deltaTime);
    }
    advancing_ = false;
    if (hasPendingController_) {
        // Cleared before Bind, so the request is carried out once.
        hasPendingController_ = false;
        Bind(std::move(pendingController_));
        pendingController_.reset();
        // Bind has already started from the defaults, so a reset asked for in the same update is
        // no longer needed.
        resetAfterAdvance_ = false;
    }
    if (resetAfterAdvance_) {
        resetAfterAdvance_ = false;
        ResetToDefaults();
    }
}

void Animator::AdvanceLayer(int layer, float deltaTime) {
    const auto& definition = controller_->layer(layer);
    auto& runtime = layers_[static_cast<std::size_t>(layer)];
    if (definition.states.empty()) return;

    if (runtime.pendingState >= 0) {
        const int state = runtime.pendingState;
        // Emptied before entering, so that a Play called from OnStateExit or OnStateEnter is kept
        // for the next update instead of being wiped.
        runtime.pendingState = -1;
        EnterState(layer, state, runtime.pendingNormalizedTime);
    } else if (runtime.state < 0) {
        // Taken on the first update and after a reset. An update that enters a state this way or
        // through Play does not add deltaTime to it.
        EnterState(layer, definition.defaultState, 0.0f);
    } else {
        const auto& state = definition.states[static_cast<std::size_t>(runtime.state)];
        // Must be saved before the time moves: ExitTimeReached compares both values to see whether
        // an exit time was crossed.
        runtime.previousNormalized = NormalizedTime(layer);
        const float rate = speed * state.definition.speed * SpeedMultiplier(state);
        // The three speeds multiply. At time 0.5 with deltaTime 0.1, animator speed 2, state speed
        // 1.5 and multiplier 1, the time becomes 0.8. A negative rate plays backwards and stops at
        // 0.
        runtime.time = std::max(0.0f, runtime.time + deltaTime * rate);
        // Play and controller changes from these calls wait for the next update,
        // so the state and its behaviour list hold still meanwhile.
        const AnimatorStateInfo info = StateInfo(layer, runtime.state);
        for (auto& behaviour : runtime.behaviours[static_cast<std::size_t>(runtime.state)]) {
            Engine::Guard(*this, "OnStateUpdate", [&] { behaviour->OnStateUpdate(*this, info, layer); });
        }
    }
    // Checked again because a callback above may have disabled the animator. A state entered just
    // now can already be left here, in the same update.
    if (runtime.state >= 0 && isActiveAndEnabled()) EvaluateTransitions(layer);
}

void Animator::EnterState(int layer, int state, float normalizedTime) {
    auto& runtime = layers_[static_cast<std::size_t>(layer)];
    // Skipped when no state was held, as on the first update. Otherwise OnStateExit runs while
    // runtime.state still names the old state; re-entering the same state sends exit and then
    // enter.
    if (runtime.state >= 0) {
        const int leaving = runtime.state;
        const AnimatorStateInfo info = StateInfo(layer, leaving);
        for (auto& behaviour : runtime.behaviours[static_cast<std::size_t>(leaving)]) {
            Engine::Guard(*this, "OnStateExit", [&] { behaviour->OnStateExit(*this, info, layer); });
        }
    }
    const auto& entered = controller_->layer(layer).states[static_cast<std::size_t>(state)];
    runtime.state = state;
    // A start of 0.25 in a state of length 4 gives time 1. With length 0 the time is 0, and
    // NormalizedTime reports 1.
    runtime.time = std::max(0.0f, normalizedTime) * entered.definition.length;
    // Starting both times equal keeps the skipped part from counting as played: entering a looping
    // state at 0.9 with exit time 0.5 first fires at 1.5.
    runtime.previousNormalized = NormalizedTime(layer);
    const AnimatorStateInfo info = StateInfo(layer, state);
    for (auto& behaviour : runtime.behaviours[static_cast<std::size_t>(state)]) {
        Engine::Guard(*this, "OnStateEnter", [&] { behaviour->OnStateEnter(*this, info, layer); });
    }
}

// All conditions must hold, and an empty list does. Parameter indices are used unchecked, so they
// must fit values_.
bool Animator::ConditionsHold(const AnimatorController::Transition& transition) const {
    for (const auto& condition : transition.conditions) {
        const Value& value = values_[static_cast<std::size_t>(condition.parameter)];
        const ParameterType type = controller_->parameters()[static_cast<std::size_t>(condition.parameter)].type;
        float number = 0.0f;
        switch (type) {
            case ParameterType::Trigger:
                if (!value.b) return false;
                // Goes on to the next condition of the outer loop; for a trigger, being set is the
                // whole test, whatever the mode.
                continue;
            // Bools compare as 1 or 0, so "greater than 0.5" means true.
            case ParameterType::Bool: number = value.b ? 1.0f : 0.0f; break;
            // Ints are compared as floats, which are exact only up to 16777216 in size; beyond
            // that, neighbouring values can compare equal.
            case ParameterType::Int: number = static_cast<float>(value.i); break;
            case ParameterType::Float: number = value.f; break;
        }
        bool holds = false;
        switch (condition.mode) {
            // Reached only for parameters that are not triggers, and for those this mode does not
            // hold.
            case AnimatorConditionMode::Trigger: holds = false; break;
            case AnimatorConditionMode::Equals: holds = number == condition.threshold; break;
            case AnimatorConditionMode::NotEqual: holds = number != condition.threshold; break;
            case AnimatorConditionMode::Greater: holds = number > condition.threshold; break;
            case AnimatorConditionMode::Less: holds = number < condition.threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::EvaluateTransitions(int layer) {
    const auto& definition = controller_->layer(layer);
    auto& runtime = layers_[static_cast<std::size_t>(layer)];
    const auto& current = definition.states[static_cast<std::size_t>(runtime.state)];
    const float now = NormalizedTime(layer);

    // Transitions from Any come first, then the current state's own, each in authored order.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& transition : definition.transitions) {
            if (pass == 0) {
                if (transition.from != -1) continue;
                // Without this, a transition from Any whose conditions stay true would restart its
                // own target on every update.
                if (transition.to == runtime.state && !transition.canTransitionToSelf) continue;
            } else if (transition.from != runtime.state) {
                continue;
            }
            // An exit time and the conditions must both be met in the same update. A transition
            // with neither is taken at once.
            if (transition.hasExitTime &&
                !ExitTimeReached(runtime.previousNormalized, now, transition.exitTime, current.definition.loop)) {
                continue;
            }
            if (!ConditionsHold(transition)) continue;
            // Triggers are used up only when the whole transition is taken, so a failed condition
            // leaves them set. It happens before EnterState, so a trigger set again in its
            // callbacks survives. Parameters are shared, so a trigger used by layer 0 is no longer
            // set for layer 1.
            for (const auto& condition : transition.conditions) {
                if (condition.mode == AnimatorConditionMode::Trigger) {
                    values_[static_cast<std::size_t>(condition.parameter)].b = false;
                }
            }
            EnterState(layer, transition.to, 0.0f);
            // Stops after one transition, so a chain from A over B to C needs two updates. The
            // loop also must not go on, since runtime.state has changed.
            return true;
        }
    }
    return false;
}

}  // namespace engine
