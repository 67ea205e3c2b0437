#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/prefs/PrefsStore.h"

namespace engine {

// The game's preference store: typed values by key, persisted by Save. Reads
// and writes the store of the current engine (PrefsSystem). A Get of a key
// that holds another type returns the default.
class PlayerPrefs {
public:
    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int fallback = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string fallback = "");
    static void SetString(std::string_view key, std::string_view value);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the store (atomically, for a file store); failures are logged.
    static void Save();

    // The active store; by default an in-memory one.
    static void Use(std::shared_ptr<PrefsStore> store);
    static PrefsStore& store();
};

}  // namespace engine
