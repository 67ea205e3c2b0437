/*
 * Builds animator controllers piece by piece, from code or from JSON, and keeps registered ones
 * for lookup by name. The JSON route checks the shape of each field with a small reader, then
 * calls the same Add methods that code calls, so the rules on names, ranges and references live in
 * one place. Those methods turn names into indices as they go, so order matters: parameters come
 * before the states and transitions that use them, and a layer's states come before its default
 * state, transitions and behaviours. A fault throws std::invalid_argument.
 */
#include "platform/animator/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/animator/Animator.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Gives the spelling used in JSON, so that an error about a parameter reads the same as the file
// that caused it.
std::string_view TypeName(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float: return "float";
        case AnimatorControllerParameterType::Int: return "int";
        case AnimatorControllerParameterType::Bool: return "bool";
        case AnimatorControllerParameterType::Trigger: return "trigger";
    }
    // Reached only by a value outside the four enumerators, such as one made by a cast.
    return "?";
}

// Decides which comparisons a parameter type allows. AddTransition asks this before it stores a
// condition, so a stored condition always pairs a mode with a type that supports it.
bool ModeFits(AnimatorControllerParameterType type, AnimatorConditionMode mode) {
    using T = AnimatorControllerParameterType;
    using M = AnimatorConditionMode;
    switch (type) {
        case T::Trigger: return mode == M::Trigger;
        case T::Bool: return mode == M::Equals || mode == M::NotEqual;
        // An int takes the four comparing modes; only the trigger test is refused.
        case T::Int: return mode != M::Trigger;
        // Equality is refused for floats, because a computed float seldom hits a threshold
        // exactly.
        case T::Float: return mode == M::Greater || mode == M::Less;
    }
    return false;
}

// ---- JSON reading with the path of the field in every message ----------------

class Reader {
public:
    explicit Reader(std::string controller) : controller_(std::move(controller)) {}

    // Always throws, so callers carry on after it without a return or an else. The path tells
    // where in the document the fault is, for example "layers[0].states[2].length".
    [[noreturn]] void Fail(const std::string& path, const std::string& fault) const {
        throw std::invalid_argument(fmt::format("animator controller '{}': {}: {}", controller_, path, fault));
    }

    // Must run before the other readers touch an object: contains() is false on anything that
    // isn't an object, so a wrong type would otherwise look like an object with every field
    // missing. It only rejects extra keys; required ones are enforced by String.
    void ExpectObject(const Json& j, const std::string& path, std::initializer_list<std::string_view> keys) const {
        if (!j.is_object()) Fail(path, "expected an object");
        for (const auto& item : j.items()) {
            bool known = false;
            for (std::string_view key : keys) known = known || item.key() == key;
            if (!known) Fail(path, fmt::format("unknown field '{}'", item.key()));
        }
    }

    // A missing key reads as an empty array, so the caller's loop simply doesn't run. The returned
    // reference points into the document or at the static array, hence the static: a local one
    // would be gone on return.
    const Json& Array(const Json& j, const char* key, const std::string& path) const {
        static const Json kEmpty = Json::array();
        if (!j.contains(key)) return kEmpty;
        const Json& value = j.at(key);
        if (!value.is_array()) Fail(path + "." + key, "expected an array");
        return value;
    }

    // With required false, a missing key gives an empty string, which AddState takes to mean no
    // speed parameter. An empty string that is present passes here; the Add methods refuse empty
    // names.
    std::string String(const Json& j, const char* key, const std::string& path, bool required) const {
        if (!j.contains(key)) {
            if (required) Fail(path, fmt::format("missing '{}'", key));
            return {};
        }
        const Json& value = j.at(key);
        if (!value.is_string()) Fail(path + "." + key, "expected a string");
        return value.get<std::string>();
    }

    // The fallback covers only a missing key. An explicit null counts as present and fails the
    // type check, and the same holds for Bool.
    float Number(const Json& j, const char* key, const std::string& path, float fallback) const {
        if (!j.contains(key)) return fallback;
        const Json& value = j.at(key);
        if (!value.is_number()) Fail(path + "." + key, "expected a number");
        const double d = value.get<double>();
        // A Json value built in code can hold NaN or infinity and still count as a number.
        if (!std::isfinite(d)) Fail(path + "." + key, "expected a finite number");
        return static_cast<float>(d);
    }

    bool Bool(const Json& j, const char* key, const std::string& path, bool fallback) const {
        if (!j.contains(key)) return fallback;
        const Json& value = j.at(key);
        if (!value.is_boolean()) Fail(path + "." + key, "expected true or false");
        return value.get<bool>();
    }

private:
    std::string controller_;
};

// The comparator std::less<> lets Find search with a string_view without building a std::string
// first.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Registry() {
    // Content definitions, like the prefab registry: registered once per process.
    static auto* registry = new std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>();
    return *registry;
}

}  // namespace

// An empty name is accepted here; only Register insists on one.
AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {}

// ---- building -------------------------------------------------------------------

AnimatorController& AnimatorController::AddParameter(AnimatorControllerParameter parameter) {
    // All the typed Add methods and FromJson end up here, so name and duplicate checks apply to
    // each of them.
    if (parameter.name.empty()) {
        throw std::invalid_argument(fmt::format("animator controller '{}': a parameter needs a name", name_));
    }
    // Overwrites any hash the caller filled in, so the stored hash always belongs to the stored
    // name. It has to be set before the duplicate check, which compares hashes rather than text.
    parameter.nameHash = Animator::StringToHash(parameter.name);
    if (FindParameter(parameter.nameHash) >= 0) {
        throw std::invalid_argument(
            fmt::format("animator controller '{}': parameter '{}' is declared twice", name_, parameter.name));
    }
    // The position in this vector is the parameter's identity: states and conditions store it as
    // an index. Parameters are only ever appended, which keeps those indices valid.
    parameters_.push_back(std::move(parameter));
    return *this;
}

namespace {
// Leaves nameHash at 0; AddParameter computes it.
AnimatorControllerParameter NewParameter(std::string name, AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = type;
    return p;
}
}  // namespace

// Sets only the default that matches the type; the other default fields keep their initial values.
AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
    auto p = NewParameter(std::move(name), AnimatorControllerParameterType::Float);
    p.defaultFloat = defaultValue;
    return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddInt(std::string name, int defaultValue) {
    auto p = NewParameter(std::move(name), AnimatorControllerParameterType::Int);
    p.defaultInt = defaultValue;
    return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    auto p = NewParameter(std::move(name), AnimatorControllerParameterType::Bool);
    p.defaultBool = defaultValue;
    return AddParameter(std::move(p));
}

// A trigger carries no default, and FromJson rejects one that is written down.
AnimatorController& AnimatorController::AddTrigger(std::string name) {
    return AddParameter(NewParameter(std::move(name), AnimatorControllerParameterType::Trigger));
}

int AnimatorController::AddLayer(std::string name, float defaultWeight) {
    if (name.empty()) throw std::invalid_argument(fmt::format("animator controller '{}': a layer needs a name", name_));
    // A layer name is the first half of a state's full path, so two layers with one name could
    // give different states the same path.
    for (const Layer& l : layers_) {
        if (l.name == name) {
            throw std::invalid_argument(fmt::format("animator controller '{}': layer '{}' exists twice", name_, name));
        }
    }
    // Checked before the clamp below, which would let NaN through and would quietly turn infinity
    // into 1.
    if (!std::isfinite(defaultWeight)) {
        throw std::invalid_argument(fmt::format("animator controller '{}': layer '{}': weight must be finite", name_, name));
    }
    // Out-of-range weights are pulled in rather than refused: 1.5 becomes 1 and -0.2 becomes 0.
    // The default state stays -1 until AddState adds the first one.
    layers_.push_back(Layer{std::move(name), std::clamp(defaultWeight, 0.0f, 1.0f), -1, {}, {}});
    return static_cast<int>(layers_.size()) - 1;
}

// Range check shared by the methods that change a layer; `what` says in the message which call had
// the bad index. The reference points into layers_, so it must not be kept across AddLayer, which
// may reallocate the vector.
AnimatorController::Layer& AnimatorController::CheckedLayer(int layer, std::string_view what) {
    if (layer < 0 || layer >= layerCount()) {
        throw std::invalid_argument(fmt::format("animator controller '{}': {}: no layer {}", name_, what, layer));
    }
    return layers_[static_cast<std::size_t>(layer)];
}

// Compares the exact text within one layer, while FindState searches by hash. Returns -1 when
// there is no match, and callers turn that into an error of their own.
int AnimatorController::StateIndex(const Layer& layer, std::string_view name) const {
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].definition.name == name) return static_cast<int>(i);
    }
    return -1;
}

AnimatorController& AnimatorController::AddState(int layerIndex, AnimatorState state) {
    // The speed parameter, if named, must already have been added. All checks come before the
    // push_back, so a refused state leaves the layer unchanged.
    Layer& layer = CheckedLayer(layerIndex, "state '" + state.name + "'");
    auto fail = [&](std::string_view fault) {
        throw std::invalid_argument(
            fmt::format("animator controller '{}': layer '{}': state '{}': {}", name_, layer.name, state.name, fault));
    };
    if (state.name.empty()) fail("a state needs a name");
    // Since no state can bear this name, "Any" as a transition's source is unambiguous, and as a
    // destination it fails as an unknown state.
    if (state.name == kAnyState) fail("\"Any\" is reserved for transitions from every state");
    if (StateIndex(layer, state.name) >= 0) fail("declared twice");
    // A length of 0 is allowed. The separate finite test is needed because NaN is not less than 0
    // and would pass the second half.
    if (!std::isfinite(state.length) || state.length < 0.0f) fail("length must be a finite number >= 0");
    // Zero and negative speeds are accepted; only NaN and infinity are refused.
    if (!std::isfinite(state.speed)) fail("speed must be finite");
    int speedParameter = -1;
    if (!state.speedParameter.empty()) {
        speedParameter = FindParameter(Animator::StringToHash(state.speedParameter));
        if (speedParameter < 0) fail(fmt::format("unknown speed parameter '{}'", state.speedParameter));
        if (parameters_[static_cast<std::size_t>(speedParameter)].type != AnimatorControllerParameterType::Float) {
            fail(fmt::format("speed parameter '{}' must be a float", state.speedParameter));
        }
    }
    // Both hashes are taken before the state is moved from below. For "Run" in layer "Base" they
    // are the hashes of "Run" and "Base.Run", and FindState accepts either.
    const int shortHash = Animator::StringToHash(state.name);
    const int fullHash = Animator::StringToHash(layer.name + "." + state.name);
    layer.states.push_back(State{std::move(state), shortHash, fullHash, speedParameter, {}});
    // Only the first state finds -1 here, so later ones don't disturb a default that is already
    // set.
    if (layer.defaultState < 0) layer.defaultState = static_cast<int>(layer.states.size()) - 1;
    return *this;
}

AnimatorController& AnimatorController::SetDefaultState(int layerIndex, std::string_view state) {
    Layer& layer = CheckedLayer(layerIndex, "default state");
    // Works only for states already added, which is why FromJson calls this after its loop over
    // the states.
    const int index = StateIndex(layer, state);
    if (index < 0) {
        throw std::invalid_argument(fmt::format("animator controller '{}': layer '{}': unknown default state '{}'",
                                                name_, layer.name, state));
    }
    layer.defaultState = index;
    return *this;
}

AnimatorController& AnimatorController::AddTransition(int layerIndex, AnimatorTransition transition) {
    // Resolves the names in a transition to indices and appends the result only once everything
    // has passed, so a refused transition leaves no trace in the layer.
    Layer& layer = CheckedLayer(layerIndex, "transition");
    auto fail = [&](std::string_view fault) {
        throw std::invalid_argument(fmt::format("animator controller '{}': layer '{}': transition '{}' -> '{}': {}",
                                                name_, layer.name, transition.from, transition.to, fault));
    };
    // Both indices start at -1. For "Any" the source keeps that value, which is how the stored
    // transition marks it.
    Transition compiled{-1, -1, {}, transition.hasExitTime, transition.exitTime, transition.canTransitionToSelf};
    if (transition.from != kAnyState) {
        compiled.from = StateIndex(layer, transition.from);
        if (compiled.from < 0) fail("unknown source state");
    }
    compiled.to = StateIndex(layer, transition.to);
    if (compiled.to < 0) fail("unknown destination state");
    if (!std::isfinite(transition.exitTime) || transition.exitTime < 0.0f) fail("exitTime must be a finite number >= 0");
    // An exit time alone is enough, and so is a condition alone; exitTime without hasExitTime
    // doesn't count.
    if (transition.conditions.empty() && !transition.hasExitTime) {
        fail("needs a condition or an exit time (it would fire on every update)");
    }
    for (const AnimatorCondition& condition : transition.conditions) {
        const int parameter = FindParameter(Animator::StringToHash(condition.parameter));
        if (parameter < 0) fail(fmt::format("unknown parameter '{}'", condition.parameter));
        const auto type = parameters_[static_cast<std::size_t>(parameter)].type;
        // For example, "greater" on a bool is refused here, while "greater" on an int passes.
        if (!ModeFits(type, condition.mode)) {
            fail(fmt::format("this comparison does not apply to the {} parameter '{}'", TypeName(type),
                             condition.parameter));
        }
        if (!std::isfinite(condition.threshold)) fail("condition values must be finite");
        // Bool values are compared as floats, so only exactly 0 and 1 make sense. JSON true and
        // false arrive here as 1 and 0.
        if (type == AnimatorControllerParameterType::Bool && condition.threshold != 0.0f && condition.threshold != 1.0f) {
            fail(fmt::format("the bool parameter '{}' compares with true (1) or false (0)", condition.parameter));
        }
        // The name is dropped and the index kept, so evaluating a condition needs no lookup by
        // name.
        compiled.conditions.push_back({parameter, condition.mode, condition.threshold});
    }
    layer.transitions.push_back(std::move(compiled));
    return *this;
}

AnimatorController& AnimatorController::AddStateBehaviour(std::string_view state, BehaviourFactory factory, int layerIndex) {
    // The template overload also lands here, with a factory that creates its type. A state may
    // collect several factories, kept in the order they were added.
    Layer& layer = CheckedLayer(layerIndex, fmt::format("behaviour of state '{}'", state));
    const int index = StateIndex(layer, state);
    if (index < 0) {
        throw std::invalid_argument(fmt::format("animator controller '{}': layer '{}': no state '{}' for a behaviour",
                                                name_, layer.name, state));
    }
    // An empty std::function would otherwise throw only when it is called, far from the place that
    // registered it.
    if (!factory) throw std::invalid_argument(fmt::format("animator controller '{}': empty behaviour factory", name_));
    layer.states[static_cast<std::size_t>(index)].behaviours.push_back(std::move(factory));
    return *this;
}

// Linear search. At most one entry can match, because AddParameter refuses a hash that is already
// present.
int AnimatorController::FindParameter(int nameHash) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].nameHash == nameHash) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindState(int layerIndex, int nameHash) const {
    // A bad layer index gives -1 like an unknown state, rather than throwing as CheckedLayer does.
    if (layerIndex < 0 || layerIndex >= layerCount()) return -1;
    const Layer& l = layers_[static_cast<std::size_t>(layerIndex)];
    for (std::size_t i = 0; i < l.states.size(); ++i) {
        if (l.states[i].nameHash == nameHash || l.states[i].fullPathHash == nameHash) return static_cast<int>(i);
    }
    return -1;
}

// ---- JSON -----------------------------------------------------------------------

AnimatorController AnimatorController::FromJson(const Json& json) {
    // Reads the name leniently first, just so the reader can put it in its messages. If it is
    // missing or not a string, this yields an empty name and the strict read below reports the
    // fault.
    const std::string name = json.is_object() && json.contains("name") && json.at("name").is_string()
                                 ? json.at("name").get<std::string>()
                                 : std::string{};
    const Reader r(name);
    r.ExpectObject(json, "controller", {"name", "parameters", "layers"});
    AnimatorController controller(r.String(json, "name", "controller", true));

    // Parameters are read before the layers, because AddState and AddTransition look them up by
    // name.
    const Json& parameters = r.Array(json, "parameters", "controller");
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const std::string path = fmt::format("parameters[{}]", i);
        const Json& p = parameters[i];
        r.ExpectObject(p, path, {"name", "type", "default"});
        AnimatorControllerParameter parameter;
        parameter.name = r.String(p, "name", path, true);
        const std::string type = r.String(p, "type", path, true);
        if (type == "float") {
            parameter.type = AnimatorControllerParameterType::Float;
            parameter.defaultFloat = r.Number(p, "default", path, 0.0f);
        } else if (type == "int") {
            parameter.type = AnimatorControllerParameterType::Int;
            // The integer test refuses 2.0 as well as 2.5, since JSON numbers with a fraction part
            // are stored as floats. Once it has passed, a missing default reads as 0.
            if (p.contains("default") && !p.at("default").is_number_integer()) r.Fail(path + ".default", "expected an integer");
            parameter.defaultInt = p.value("default", 0);
        } else if (type == "bool") {
            parameter.type = AnimatorControllerParameterType::Bool;
            parameter.defaultBool = r.Bool(p, "default", path, false);
        } else if (type == "trigger") {
            parameter.type = AnimatorControllerParameterType::Trigger;
            if (p.contains("default")) r.Fail(path + ".default", "a trigger has no default");
        } else {
            r.Fail(path + ".type", fmt::format("unknown type '{}' (float, int, bool or trigger)", type));
        }
        // AddParameter knows the names but not the position in the document, so its message is
        // wrapped with the path. A second "speed" at index 1 is thus reported under
        // "parameters[1]" with the duplicate fault after it.
        try {
            controller.AddParameter(std::move(parameter));
        } catch (const std::invalid_argument& e) {
            r.Fail(path, e.what());
        }
    }

    const Json& layers = r.Array(json, "layers", "controller");
    for (std::size_t li = 0; li < layers.size(); ++li) {
        const std::string path = fmt::format("layers[{}]", li);
        const Json& l = layers[li];
        r.ExpectObject(l, path, {"name", "weight", "defaultState", "states", "transitions"});
        // AddLayer returns the index that the calls below use to add to this layer.
        const int layer = controller.AddLayer(r.String(l, "name", path, true), r.Number(l, "weight", path, 1.0f));

        const Json& states = r.Array(l, "states", path);
        for (std::size_t si = 0; si < states.size(); ++si) {
            const std::string statePath = fmt::format("{}.states[{}]", path, si);
            const Json& s = states[si];
            r.ExpectObject(s, statePath, {"name", "length", "loop", "speed", "speedParameter"});
            AnimatorState state;
            state.name = r.String(s, "name", statePath, true);
            // The fallbacks here and for transitions equal the member defaults in the header, so
            // an omitted field means the same in JSON as in code. Keep the two in step.
            state.length = r.Number(s, "length", statePath, 1.0f);
            state.loop = r.Bool(s, "loop", statePath, false);
            state.speed = r.Number(s, "speed", statePath, 1.0f);
            state.speedParameter = r.String(s, "speedParameter", statePath, false);
            controller.AddState(layer, std::move(state));
        }
        // Without this key the first state listed stays the default. It has to follow the states,
        // since the name is looked up among them.
        if (l.contains("defaultState")) controller.SetDefaultState(layer, r.String(l, "defaultState", path, true));

        // Read after all of the layer's states, so a transition may name any of them, whatever
        // their order in the file.
        const Json& transitions = r.Array(l, "transitions", path);
        for (std::size_t ti = 0; ti < transitions.size(); ++ti) {
            const std::string tPath = fmt::format("{}.transitions[{}]", path, ti);
            const Json& t = transitions[ti];
            r.ExpectObject(t, tPath, {"from", "to", "conditions", "hasExitTime", "exitTime", "canTransitionToSelf"});
            AnimatorTransition transition;
            transition.from = r.String(t, "from", tPath, true);
            transition.to = r.String(t, "to", tPath, true);
            transition.hasExitTime = r.Bool(t, "hasExitTime", tPath, false);
            transition.exitTime = r.Number(t, "exitTime", tPath, 1.0f);
            transition.canTransitionToSelf = r.Bool(t, "canTransitionToSelf", tPath, false);
            const Json& conditions = r.Array(t, "conditions", tPath);
            for (std::size_t ci = 0; ci < conditions.size(); ++ci) {
                const std::string cPath = fmt::format("{}.conditions[{}]", tPath, ci);
                const Json& c = conditions[ci];
                r.ExpectObject(c, cPath, {"parameter", "mode", "value"});
                AnimatorCondition condition;
                condition.parameter = r.String(c, "parameter", cPath, true);
                const std::string mode = r.String(c, "mode", cPath, true);
                if (mode == "trigger") {
                    condition.mode = AnimatorConditionMode::Trigger;
                } else if (mode == "equals") {
                    condition.mode = AnimatorConditionMode::Equals;
                } else if (mode == "notEqual") {
                    condition.mode = AnimatorConditionMode::NotEqual;
                } else if (mode == "greater") {
                    condition.mode = AnimatorConditionMode::Greater;
                } else if (mode == "less") {
                    condition.mode = AnimatorConditionMode::Less;
                } else {
                    r.Fail(cPath + ".mode",
                           fmt::format("unknown mode '{}' (trigger, equals, notEqual, greater or less)", mode));
                }
                if (condition.mode != AnimatorConditionMode::Trigger) {
                    // Tested here because Number would silently return its fallback for a missing
                    // key, turning a forgotten value into a comparison with 0.
                    if (!c.contains("value")) r.Fail(cPath, "missing 'value'");
                    const Json& value = c.at("value");
                    // Lets a bool condition be written as true or false: "equals" with true gives
                    // a threshold of 1, the same as writing 1.
                    if (value.is_boolean()) {
                        condition.threshold = value.get<bool>() ? 1.0f : 0.0f;
                    } else {
                        condition.threshold = r.Number(c, "value", cPath, 0.0f);
                    }
                } else if (c.contains("value")) {
                    r.Fail(cPath + ".value", "a trigger condition has no value");
                }
                transition.conditions.push_back(std::move(condition));
            }
            controller.AddTransition(layer, std::move(transition));
        }
    }
    // Reached only when every part was accepted; any fault has thrown by now, so callers never get
    // a half-read controller.
    return controller;
}

// ---- registry -------------------------------------------------------------------

std::shared_ptr<const AnimatorController> AnimatorController::Register(AnimatorController controller) {
    // FromJson accepts an empty name string, so such a controller is stopped here at the latest.
    if (controller.name().empty()) throw std::invalid_argument("an animator controller needs a name to be registered");
    auto shared = std::make_shared<const AnimatorController>(std::move(controller));
    // The name is read through the shared object because the parameter has been moved from.
    // Assigning through [] replaces an earlier entry, whose controller lives on while others still
    // hold it.
    Registry()[shared->name()] = shared;
    return shared;
}

// Returns null for an unknown name, so callers must test the result.
std::shared_ptr<const AnimatorController> AnimatorController::Find(std::string_view name) {
    auto& registry = Registry();
    auto it = registry.find(name);
    return it != registry.end() ? it->second : nullptr;
}

}  // namespace engine
