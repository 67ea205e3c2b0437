#pragma once
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// A JSON object of remote values and how each kind of request reads them.
// Strings answer string requests (numbers give their decimal text); integers
// come from whole numbers, booleans (1/0) and strings holding a decimal
// integer; floats from any number or a string holding one. A value of the
// wrong shape answers with the default and a warning naming the key, once per
// key until the values are replaced.
class RemoteValues {
public:
    // Not an object: no values.
    void Replace(nlohmann::json values);
    void Set(std::string_view key, nlohmann::json value);
    void Remove(std::string_view key);
    void Clear();
    bool Has(std::string_view key) const;
    std::size_t size() const { return values_.size(); }

    std::string GetString(std::string_view key, std::string_view fallback);
    int GetInt(std::string_view key, int fallback);
    float GetFloat(std::string_view key, float fallback);

private:
    const nlohmann::json* Find(std::string_view key) const;
    void WarnOnce(std::string_view key, std::string_view wanted);

    nlohmann::json values_ = nlohmann::json::object();
    std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
