#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animator/AnimatorController.h"
#include "platform/animator/AnimatorStateInfo.h"
#include "platform/animator/StateMachineBehaviour.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Hash.h"

namespace engine {

class AnimatorSystem;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Runs an AnimatorController: parameters, one current state per layer, layer
// weights and the controller's state behaviours. Animators advance once per
// frame in the AnimatorSystem, after Update, routines and tweens and before
// LateUpdate, in creation order; so a parameter set in Update (or in a trigger
// callback) moves the state in the same frame, and LateUpdate code (camera
// rigs) sees the new state. Play takes effect at that update too.
//
// Disabling the animator (or its object) resets it to the controller's
// defaults (parameters, weights, default states, entered again on the next
// update) unless keepAnimatorStateOnDisable is set; no OnStateExit is sent.
class Animator : public Behaviour {
public:
    // 32-bit FNV-1a of the name's bytes, as a signed int. Stable across runs
    // and builds, so hashes may be stored in assets.
    static constexpr int StringToHash(std::string_view name) { return static_cast<int>(Fnv1a32(name)); }

    Animator();
    ~Animator() override;

    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepAnimatorStateOnDisable = false;

    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // Starts over with the controller's defaults and its own behaviour instances.
    void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);

    // Parameters by name or StringToHash id. An unknown name, or one of another
    // type, logs "Parameter 'X' does not exist." once and changes nothing.
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;  // also reads a trigger
    bool GetBool(int id) const;
    // A trigger stays set until a transition uses it or it is reset.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    bool HasParameter(int id) const;

    // Enters the state at the next animator update, leaving the current one
    // (also when it is the same state, which restarts it).
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
    void Play(int stateNameHash, int layer = 0, float normalizedTime = 0.0f);

    int layerCount() const { return static_cast<int>(layers_.size()); }
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;  // -1 when unknown
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);  // clamped to 0..1

    // The state the layer is in; before the first update, its default state.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    // The first state behaviour of type T on any state of any layer.
    template <class T>
    T* GetBehaviour() const {
        for (const auto& layer : layers_) {
            for (const auto& state : layer.behaviours) {
                for (const auto& behaviour : state) {
                    if (auto* found = dynamic_cast<T*>(behaviour.get())) return found;
                }
            }
        }
        return nullptr;
    }

    // The first behaviour of type T on the named state (or full path) of a layer.
    template <class T>
    T* GetBehaviour(std::string_view stateName, int layer = 0) const {
        if (!controller_) return nullptr;
        const int state = controller_->FindState(layer, StringToHash(stateName));
        if (state < 0) return nullptr;
        for (const auto& behaviour : layers_[static_cast<std::size_t>(layer)].behaviours[static_cast<std::size_t>(state)]) {
            if (auto* found = dynamic_cast<T*>(behaviour.get())) return found;
        }
        return nullptr;
    }

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class AnimatorSystem;

    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct LayerRuntime {
        int state = -1;  // -1 until the first update enters the default state
        float time = 0.0f;  // seconds into the state, at speed 1
        float previousNormalized = 0.0f;
        float weight = 1.0f;
        int pendingState = -1;
        float pendingNormalizedTime = 0.0f;
        std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours;  // per state
    };

    void Advance(float deltaTime);
    void AdvanceLayer(int layer, float deltaTime);
    void EnterState(int layer, int state, float normalizedTime);
    bool EvaluateTransitions(int layer);
    bool ConditionsHold(const AnimatorController::Transition& transition) const;
    float NormalizedTime(int layer) const;
    float SpeedMultiplier(const AnimatorController::State& state) const;
    AnimatorStateInfo StateInfo(int layer, int state) const;
    void Bind(std::shared_ptr<const AnimatorController> controller);
    void ResetToDefaults();
    bool ValidLayer(int layer) const;

    // The value of the parameter of `type` (a trigger also answers a bool
    // read), or null after warning once.
    Value* Slot(int id, std::string_view name, AnimatorControllerParameterType type, bool readBool = false) const;
    void Queue(int layer, int stateHash, const std::string& shownName, float normalizedTime);

    std::shared_ptr<const AnimatorController> controller_;
    std::shared_ptr<const AnimatorController> pendingController_;
    bool hasPendingController_ = false;
    std::vector<Value> values_;
    std::vector<LayerRuntime> layers_;
    mutable std::vector<int> warnedParameters_;
    mutable std::vector<int> warnedLayers_;
    AnimatorSystem* system_ = nullptr;
    bool advancing_ = false;
    bool resetAfterAdvance_ = false;
};

}  // namespace engine
