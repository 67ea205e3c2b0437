#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/prefs/PrefsStore.h"

namespace engine {

// Preferences persisted as one JSON file. Save replaces the file atomically
// and keeps the previous good file as FILE.bak. On load, a file that does not
// parse is moved aside as FILE.broken-YYYYMMDD-HHMMSS (logged as an error) and
// the backup, or an empty store, is used instead: never a crash, and the
// broken bytes stay on disk for a look.
class FilePrefsStore : public PrefsStore {
public:
    explicit FilePrefsStore(std::filesystem::path file);
    static std::shared_ptr<FilePrefsStore> Open(std::filesystem::path file) {
        return std::make_shared<FilePrefsStore>(std::move(file));
    }

    bool Save() override;

    const std::filesystem::path& path() const { return file_; }
    std::filesystem::path backupPath() const;

    // `cli` (--prefs FILE) when given, else $XDG_DATA_HOME/billfold/prefs.json,
    // else ~/.local/share/billfold/prefs.json.
    static std::filesystem::path ResolvePath(std::optional<std::string> cli);

    // The file format, for tools and tests.
    static std::string Encode(const Map& values);
    static bool Decode(const std::string& text, Map& values, std::string& error);

private:
    enum class ReadResult { Loaded, Missing, Unreadable, Broken };
    ReadResult Read(const std::filesystem::path& file, Map& values, std::string& error) const;
    void Load();
    void MoveAside(const std::filesystem::path& file) const;

    std::filesystem::path file_;
    // The file at path() is one this store read or wrote, so worth backing up.
    bool fileIsGood_ = false;
};

}  // namespace engine
