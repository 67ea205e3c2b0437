#pragma once
#include <string>
#include <string_view>

namespace engine {

// The remote configuration service as the game sees it: a value by key, or
// the caller's default when the service holds none. Main thread only.
class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;
    virtual std::string GetString(std::string_view key, std::string_view fallback) = 0;
    virtual int GetInt(std::string_view key, int fallback) = 0;
    virtual float GetFloat(std::string_view key, float fallback) = 0;
};

}  // namespace engine
