#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "common/modules/Module.h"

namespace Ambergrid::Variables {
class Variable;
}

namespace Ambergrid::Modules {

// Holds the run-time table of variables built by Variable::Initialize. Does
// nothing per frame: nothing is saved automatically.
class VariablesModule final : public Module<VariablesModule> {
public:
    // Every variable found at initialisation, by hash.
    std::unordered_map<std::int32_t, Variables::Variable*> variables;
    // The bound ones, in the order of loading.
    std::vector<Variables::Variable*> prefsVariables;

    void OnEnable() override {}
    void OnDisable() override {}
    void Update() override {}
    void LateUpdate() override {}
};

}  // namespace Ambergrid::Modules
