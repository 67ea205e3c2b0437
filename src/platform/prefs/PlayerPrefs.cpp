/*
 * Static front for the preference store of the current engine. Each call looks the store up again
 * through the engine's PrefsSystem and hands its arguments on; no state is kept here, so a store
 * installed with Use serves the very next call.
 */
#include "platform/prefs/PlayerPrefs.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PrefsSystem.h"

namespace engine {

// Fetch the reference anew rather than keeping it: a later Use makes the system drop its share of
// this store.
PrefsStore& PlayerPrefs::store() {
    return Engine::Current().System<PrefsSystem>().store();
}

void PlayerPrefs::Use(std::shared_ptr<PrefsStore> store) {
    Engine::Current().System<PrefsSystem>().Use(std::move(store));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return store().HasKey(key);
}
int PlayerPrefs::GetInt(std::string_view key, int fallback) {
    return store().GetInt(key, fallback);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    store().SetInt(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string fallback) {
    return store().GetString(key, std::move(fallback));
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    store().SetString(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
    return store().GetFloat(key, fallback);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    store().SetFloat(key, value);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    store().DeleteAll();
}
void PlayerPrefs::Save() {
    // The bool result is dropped here; code that must react to a failed write calls store().Save()
    // itself.
    store().Save();
}

}  // namespace engine
