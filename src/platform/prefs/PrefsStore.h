#pragma once
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Typed preference values in memory. A value keeps the type it was set with:
// reading it as another type gives the caller's default. This base keeps
// everything in memory only (tests); FilePrefsStore persists it.
class PrefsStore {
public:
    using Value = std::variant<int, float, std::string>;
    using Map = std::map<std::string, Value, std::less<>>;

    PrefsStore() = default;
    virtual ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    bool HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string fallback = {}) const;
    void SetInt(std::string_view key, int value) { Set(key, Value(value)); }
    void SetFloat(std::string_view key, float value) { Set(key, Value(value)); }
    void SetString(std::string_view key, std::string_view value) {
        Set(key, Value(std::string(value)));
    }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the values to where they persist; the in-memory store has
    // nowhere and only marks itself clean. False when writing failed (logged):
    // the values stay in memory and the store stays dirty.
    virtual bool Save();

    // Changed since the last load or successful save.
    bool dirty() const { return dirty_; }
    const Map& values() const { return values_; }

protected:
    void ReplaceAll(Map values) { values_ = std::move(values); }
    void SetDirty(bool dirty) { dirty_ = dirty; }

private:
    void Set(std::string_view key, Value value);

    Map values_;
    bool dirty_ = false;
};

}  // namespace engine
