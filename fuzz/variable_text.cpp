// The text form of every variable type that can be bound to the preference
// store, on any text: a value is read or refused with FormatError (and left
// as it was), and what a variable writes always reads back.
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "common/variables/BoolVariable.h"
#include "common/variables/ColorVariable.h"
#include "common/variables/DoubleVariable.h"
#include "common/variables/FloatVariable.h"
#include "common/variables/IntVariable.h"
#include "common/variables/LongVariable.h"
#include "common/variables/StringVariable.h"
#include "common/variables/Vector3Variable.h"
#include "common/variables/VariableTypes.h"
#include "platform/core/Errors.h"

namespace {

using namespace Ambergrid::Variables;

struct Bindable {
    Variable* variable;
    bool exactText;  // the written text reads back to the same text
};

std::vector<Bindable>& Variables() {
    static std::vector<Bindable> all = [] {
        fuzzing::QuietEngine();
        RegisterVariableTypes();
        return std::vector<Bindable>{
            {Variable::Create<BoolVariable>(), true},    {Variable::Create<IntVariable>(), true},
            {Variable::Create<LongVariable>(), true},    {Variable::Create<StringVariable>(), true},
            {Variable::Create<FloatVariable>(), false},  {Variable::Create<DoubleVariable>(), false},
            {Variable::Create<ColorVariable>(), false},  {Variable::Create<Vector3Variable>(), false},
        };
    }();
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzing::Text(data, size);
    for (const Bindable& each : Variables()) {
        Variable& variable = *each.variable;
        const std::string before = variable.Serialize();
        try {
            variable.Deserialize(text);
        } catch (const engine::FormatError&) {
            fuzzing::Check(variable.Serialize() == before, "a refused text changed the value");
            continue;
        }
        const std::string written = variable.Serialize();
        try {
            variable.Deserialize(written);
        } catch (const engine::FormatError& e) {
            fuzzing::Broken("a written value does not read back: " + written + ": " + e.what());
        }
        if (each.exactText) fuzzing::Check(variable.Serialize() == written, "a written value reads back changed: " + written);
    }
    return 0;
}
