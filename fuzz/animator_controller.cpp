// The animator controller reader on any JSON: a controller is built or the
// document is refused with std::invalid_argument, nothing else; a built one
// refers only to states and parameters it has.
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "platform/animator/AnimatorController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::QuietEngine();
    const nlohmann::json document = nlohmann::json::parse(fuzzing::Text(data, size), nullptr, false);
    if (document.is_discarded()) return 0;
    try {
        const engine::AnimatorController controller = engine::AnimatorController::FromJson(document);
        const int parameters = static_cast<int>(controller.parameters().size());
        for (int i = 0; i < controller.layerCount(); ++i) {
            const auto& layer = controller.layer(i);
            const int states = static_cast<int>(layer.states.size());
            fuzzing::Check(layer.defaultState >= -1 && layer.defaultState < states, "default state out of range");
            for (const auto& state : layer.states)
                fuzzing::Check(state.speedParameter >= -1 && state.speedParameter < parameters, "speed parameter out of range");
            for (const auto& transition : layer.transitions) {
                fuzzing::Check(transition.from >= -1 && transition.from < states && transition.to >= 0 && transition.to < states,
                               "transition state out of range");
                for (const auto& condition : transition.conditions)
                    fuzzing::Check(condition.parameter >= 0 && condition.parameter < parameters, "condition parameter out of range");
            }
        }
    } catch (const std::invalid_argument&) {
        // Refused with a message: what a bad authored file gets.
    }
    return 0;
}
