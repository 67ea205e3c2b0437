// The remote configuration value readers on any JSON: every request of every
// kind answers with the value read by its shape, or the default; a whole
// number is read exactly or not at all, and a float is always finite.
#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "platform/services/RemoteValues.h"

namespace {

constexpr int kIntDefault = -12345;
constexpr float kFloatDefault = -0.5f;

// The exact value of a whole JSON number when it fits an int.
bool FitsInt(const nlohmann::json& value, int& out) {
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(u);
        return true;
    }
    const auto i = value.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(i);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::QuietEngine();
    const std::string_view text = fuzzing::Text(data, size);
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        // Not JSON: the raw text as a string value, as a file could hold it.
        document = nlohmann::json::object();
        document["raw"] = std::string(text);
    }
    // Invalid UTF-8 never comes from a parsed file; it cannot be a value.
    try {
        (void)document.dump();
    } catch (const nlohmann::json::type_error&) {
        return 0;
    }
    engine::RemoteValues values;
    values.Replace(document);
    if (!document.is_object()) {
        fuzzing::Check(values.size() == 0, "a non-object gave values");
        return 0;
    }
    for (const auto& [key, value] : document.items()) {
        // null stands for a value not set.
        fuzzing::Check(values.Has(key) == !value.is_null(), "a key is missing or a null one present: " + key);
        const std::string asString = values.GetString(key, "fallback");
        const int asInt = values.GetInt(key, kIntDefault);
        const float asFloat = values.GetFloat(key, kFloatDefault);
        fuzzing::Check(std::isfinite(asFloat), "a float request answered a non-finite value: " + key);
        if (value.is_number_integer()) {
            int exact = 0;
            fuzzing::Check(asInt == (FitsInt(value, exact) ? exact : kIntDefault),
                           "a whole number read as another: " + key + " = " + value.dump());
            fuzzing::Check(asString == value.dump(), "a whole number's text changed: " + value.dump());
        }
    }
    (void)values.GetInt("no such key", 7);
    return 0;
}
