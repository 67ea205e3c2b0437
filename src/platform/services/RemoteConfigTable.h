#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/services/RemoteConfig.h"
#include "platform/services/RemoteValues.h"

namespace engine {

// Remote values held in memory: empty by default (every read gets its
// default); tests and tools set values while the game runs.
class RemoteConfigTable final : public RemoteConfig {
public:
    RemoteConfigTable() = default;
    explicit RemoteConfigTable(nlohmann::json values) { values_.Replace(std::move(values)); }

    std::string GetString(std::string_view key, std::string_view fallback) override {
        return values_.GetString(key, fallback);
    }
    int GetInt(std::string_view key, int fallback) override { return values_.GetInt(key, fallback); }
    float GetFloat(std::string_view key, float fallback) override { return values_.GetFloat(key, fallback); }

    void Set(std::string_view key, nlohmann::json value) { values_.Set(key, std::move(value)); }
    void Remove(std::string_view key) { values_.Remove(key); }
    void Clear() { values_.Clear(); }

private:
    RemoteValues values_;
};

}  // namespace engine
