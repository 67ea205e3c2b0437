/*
 * Answers typed reads from one JSON object, converting where the stored value fits and otherwise
 * giving the caller's fallback. The getters look values up through Find, so a missing key and a
 * JSON null both give the fallback silently, while a value of an unusable kind or range also goes
 * through WarnOnce. values_ stays an object at all times, which Set relies on when it indexes by
 * key.
 */
#include "platform/services/RemoteValues.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "platform/core/Debug.h"

namespace engine {

namespace {

std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed: "12" gives 12, but "12.5" stops at the dot, and " 12" or
    // "+12" do not start as a number for from_chars. A number beyond int's range sets ec.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(const std::string& text) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars also accepts "inf" and "nan", which isfinite turns away.
    if (ec != std::errc() || ptr != end || text.empty() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

void RemoteValues::Replace(nlohmann::json values) {
    values_ = values.is_object() ? std::move(values) : nlohmann::json::object();
    warned_.clear();
}

void RemoteValues::Set(std::string_view key, nlohmann::json value) {
    values_[std::string(key)] = std::move(value);
    // The new value gets a warning of its own if it is unusable too.
    if (auto it = warned_.find(key); it != warned_.end()) warned_.erase(it);
}

void RemoteValues::Remove(std::string_view key) { values_.erase(std::string(key)); }

void RemoteValues::Clear() { Replace(nlohmann::json::object()); }

bool RemoteValues::Has(std::string_view key) const { return Find(key) != nullptr; }

const nlohmann::json* RemoteValues::Find(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->is_null()) return nullptr;
    return &*it;
}

void RemoteValues::WarnOnce(std::string_view key, std::string_view wanted) {
    if (warned_.contains(key)) return;
    warned_.emplace(key);
    Debug::LogWarning(fmt::format("remote config: \"{}\" is not {}; using the built-in default", key, wanted));
}

std::string RemoteValues::GetString(std::string_view key, std::string_view fallback) {
    const nlohmann::json* v = Find(key);
    if (v == nullptr) return std::string(fallback);
    if (v->is_string()) return v->get<std::string>();
    // Unsigned goes first because is_number_integer is true for it as well; 18446744073709551615
    // read as long long would come out as -1.
    if (v->is_number_unsigned()) return std::to_string(v->get<unsigned long long>());
    if (v->is_number_integer()) return std::to_string(v->get<long long>());
    if (v->is_number_float()) return fmt::format("{}", v->get<double>());
    WarnOnce(key, "a string");
    return std::string(fallback);
}

int RemoteValues::GetInt(std::string_view key, int fallback) {
    const nlohmann::json* v = Find(key);
    if (v == nullptr) return fallback;
    if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
    if (v->is_number_unsigned()) {
        // Read as signed, the largest ones would wrap to small negatives.
        const unsigned long long n = v->get<unsigned long long>();
        if (n <= static_cast<unsigned long long>(std::numeric_limits<int>::max())) return static_cast<int>(n);
    } else if (v->is_number_integer()) {
        const long long n = v->get<long long>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return static_cast<int>(n);
    } else if (v->is_number_float()) {
        const double d = v->get<double>();
        // 3.0 gives 3, while 3.5 fails the trunc test and ends at the warning, as does NaN. The
        // range test has to precede the cast, because converting an out-of-range double to int is
        // undefined.
        if (std::trunc(d) == d && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) {
            return static_cast<int>(d);
        }
    } else if (v->is_string()) {
        if (auto parsed = ParseInt(v->get<std::string>())) return *parsed;
    }
    // Reached by values that did not fit, such as 3000000000, which is above a 32-bit int's
    // maximum of 2147483647.
    WarnOnce(key, "an integer");
    return fallback;
}

float RemoteValues::GetFloat(std::string_view key, float fallback) {
    const nlohmann::json* v = Find(key);
    if (v == nullptr) return fallback;
    if (v->is_number()) {
        // Beyond float's range a number would read as infinity.
        const double d = v->get<double>();
        if (std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())) return static_cast<float>(d);
        WarnOnce(key, "a number");
        return fallback;
    }
    if (v->is_string()) {
        if (auto parsed = ParseFloat(v->get<std::string>())) return *parsed;
    }
    WarnOnce(key, "a number");
    return fallback;
}

}  // namespace engine
