#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/animator/StateMachineBehaviour.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// Trigger: the trigger is set. Bool: Equals/NotEqual with threshold 1 (true)
// or 0. Int: Equals, NotEqual, Greater, Less. Float: Greater, Less.
enum class AnimatorConditionMode { Trigger, Equals, NotEqual, Greater, Less };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::Trigger;
    float threshold = 0.0f;
};

// A move between states. `from` is a state name or "Any" (checked before the
// current state's own transitions). With hasExitTime it waits until the state's
// normalized time reaches exitTime (for a looping state with exitTime < 1, each
// time a loop passes it); exitTime 1 without conditions returns after one length.
// Transitions are instant: the layer leaves one state and enters the next.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    bool canTransitionToSelf = false;  // an Any transition into the current state
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds at speed 1
    bool loop = false;
    float speed = 1.0f;
    std::string speedParameter;  // a float parameter multiplying the speed, or empty
};

// The authored state machines an Animator runs: parameters and layers of
// states and transitions, built in code or read from JSON. Everything is
// checked when it is added (std::invalid_argument names the fault), so a
// controller that exists is sound. Shared read-only between animators.
class AnimatorController {
public:
    using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
    static constexpr std::string_view kAnyState = "Any";

    struct Condition {
        int parameter;  // index into parameters()
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int from;  // state index, -1 for Any
        int to;
        std::vector<Condition> conditions;
        bool hasExitTime;
        float exitTime;
        bool canTransitionToSelf;
    };
    struct State {
        AnimatorState definition;
        int nameHash;
        int fullPathHash;
        int speedParameter;  // index, -1 for none
        std::vector<BehaviourFactory> behaviours;
    };
    struct Layer {
        std::string name;
        float defaultWeight;
        int defaultState;  // -1 while the layer has no states
        std::vector<State> states;
        std::vector<Transition> transitions;
    };

    explicit AnimatorController(std::string name = {});

    // {"name", "parameters": [{"name", "type": "bool|int|float|trigger", "default"}],
    //  "layers": [{"name", "weight", "defaultState",
    //              "states": [{"name", "length", "loop", "speed", "speedParameter"}],
    //              "transitions": [{"from", "to", "hasExitTime", "exitTime", "canTransitionToSelf",
    //                               "conditions": [{"parameter", "mode", "value"}]}]}]}
    // with modes "trigger", "equals", "notEqual", "greater", "less". Unknown
    // keys are errors, so a misspelt field never goes unnoticed.
    static AnimatorController FromJson(const nlohmann::json& json);

    // Controllers by name for the content layer. Registering a name again
    // replaces it for later lookups; animators keep the one they were given.
    static std::shared_ptr<const AnimatorController> Register(AnimatorController controller);
    static std::shared_ptr<const AnimatorController> Find(std::string_view name);

    const std::string& name() const { return name_; }

    AnimatorController& AddParameter(AnimatorControllerParameter parameter);
    AnimatorController& AddFloat(std::string name, float defaultValue = 0.0f);
    AnimatorController& AddInt(std::string name, int defaultValue = 0);
    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    AnimatorController& AddTrigger(std::string name);
    // Returns the new layer's index.
    int AddLayer(std::string name, float defaultWeight = 1.0f);
    // The first state of a layer is its default until SetDefaultState.
    AnimatorController& AddState(int layer, AnimatorState state);
    AnimatorController& SetDefaultState(int layer, std::string_view state);
    AnimatorController& AddTransition(int layer, AnimatorTransition transition);
    AnimatorController& AddStateBehaviour(std::string_view state, BehaviourFactory factory, int layer = 0);
    template <class T>
        requires std::is_base_of_v<StateMachineBehaviour, T>
    AnimatorController& AddStateBehaviour(std::string_view state, int layer = 0) {
        return AddStateBehaviour(state, [] { return std::unique_ptr<StateMachineBehaviour>(new T()); }, layer);
    }

    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    int FindParameter(int nameHash) const;  // index or -1
    int layerCount() const { return static_cast<int>(layers_.size()); }
    const Layer& layer(int index) const { return layers_.at(static_cast<std::size_t>(index)); }
    int FindState(int layer, int nameHash) const;  // index or -1; short or full-path hash

private:
    Layer& CheckedLayer(int layer, std::string_view what);
    int StateIndex(const Layer& layer, std::string_view name) const;

    std::string name_;
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<Layer> layers_;
};

}  // namespace engine
