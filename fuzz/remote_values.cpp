// The remote configuration value readers on any JSON: every request of every
// kind answers (a value or the default), whatever shape a value has.
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "platform/services/RemoteValues.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::QuietEngine();
    const std::string_view text = fuzzing::Text(data, size);
    engine::RemoteValues values;
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        // Not JSON: the raw text as a string value, as a file could hold it.
        document = nlohmann::json::object();
        document["raw"] = std::string(text);
        if (!document["raw"].is_string()) return 0;
    }
    // Invalid UTF-8 never comes from a parsed file; it cannot be a value.
    try {
        (void)document.dump();
    } catch (const nlohmann::json::type_error&) {
        return 0;
    }
    values.Replace(document);
    if (!document.is_object()) {
        fuzzing::Check(values.size() == 0, "a non-object gave values");
        return 0;
    }
    for (const auto& [key, value] : document.items()) {
        fuzzing::Check(values.Has(key), "a key went missing: " + key);
        (void)values.GetString(key, "fallback");
        const int i = values.GetInt(key, -12345);
        const float f = values.GetFloat(key, -0.5f);
        if (value.is_number_integer() && value.is_number_unsigned() == false) {
            const auto wide = value.get<std::int64_t>();
            if (wide >= -1000000 && wide <= 1000000)
                fuzzing::Check(i == static_cast<int>(wide), "a small whole number read wrong: " + key);
        }
        (void)f;
    }
    (void)values.GetInt("no such key", 7);
    return 0;
}
