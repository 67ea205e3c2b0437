/*
 * Keeps typed values in one map and tracks whether they differ from what was last saved. Getters
 * go through one typed lookup, while setters and deletes raise the dirty flag only when the map
 * really changes, so an owner can skip needless saves.
 */
#include "platform/prefs/PrefsStore.h"

namespace engine {

PrefsStore::~PrefsStore() = default;

namespace {
template <class T>
const T* Typed(const PrefsStore::Map& values, std::string_view key) {
    auto it = values.find(key);
    // A missing key and a value of another type both come out as null, which the getters turn into
    // the caller's fallback.
    return it != values.end() ? std::get_if<T>(&it->second) : nullptr;
}
}  // namespace

int PrefsStore::GetInt(std::string_view key, int fallback) const {
    const int* value = Typed<int>(values_, key);
    return value != nullptr ? *value : fallback;
}

float PrefsStore::GetFloat(std::string_view key, float fallback) const {
    const float* value = Typed<float>(values_, key);
    return value != nullptr ? *value : fallback;
}

std::string PrefsStore::GetString(std::string_view key, std::string fallback) const {
    const std::string* value = Typed<std::string>(values_, key);
    return value != nullptr ? *value : fallback;
}

void PrefsStore::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        // NaN never equals itself, so a NaN float counts as a change; harmless.
        if (it->second == value) return;
        it->second = std::move(value);
    }
    dirty_ = true;
}

void PrefsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void PrefsStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool PrefsStore::Save() {
    dirty_ = false;
    return true;
}

}  // namespace engine
