#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// The analytics platform's parameter set: integers, strings and floats by key,
// in the order first set (setting a key again replaces its value).
class AnalyticsParameters {
public:
    using Value = std::variant<int, std::string, float>;
    using Entry = std::pair<std::string, Value>;

    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void Set(std::string_view key, Value value);

    const std::vector<Entry>& entries() const { return entries_; }
    const Value* Find(std::string_view key) const;
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace engine
