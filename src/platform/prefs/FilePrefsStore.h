#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/PrefsStore.h"

namespace engine {

// Preferences persisted as one JSON file. Save replaces the file atomically
// and keeps the previous good file as FILE.bak. On load, a file that does not
// parse is moved aside as FILE.broken-YYYYMMDD-HHMMSS (logged as an error) and
// the backup, or an empty store, is used instead: never a crash, and the
// broken bytes stay on disk for a look. A single value of the wrong type or
// range is dropped alone (a warning naming its key; a copy of the file is kept
// as FILE.broken-...), so one bad entry never costs the others. A file this
// program cannot read (a directory, no permission) or one written by a newer
// version is left exactly as it is: the store runs without it and never saves
// over it.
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

    // The format version this program writes and reads; files of a later one are refused.
    static constexpr int kVersion = 1;

    // What one file holds once decoded.
    struct Contents {
        Map values;                        // every sound value
        std::vector<std::string> dropped;  // one line per value left out: its key and fault
        int version = kVersion;
    };

    // The file format, for tools and tests. Decode fails only when the text
    // is not a preferences file at all; a newer `version` decodes no values.
    static std::string Encode(const Map& values);
    static bool Decode(const std::string& text, Contents& contents, std::string& error);
    // The values alone; false also for a newer version or any dropped value.
    static bool Decode(const std::string& text, Map& values, std::string& error);

    // False when the file at path() is kept as it was found: saves write nothing.
    bool writable() const { return writable_; }

private:
    enum class ReadResult { Loaded, Missing, Unreadable, Broken, Newer };
    ReadResult Read(const std::filesystem::path& file, Contents& contents, std::string& error) const;
    void Load();
    // True when `file` loaded (fully or partly) into the store.
    bool LoadFrom(const std::filesystem::path& file, ReadResult result, Contents& contents,
                  const std::string& error, bool isBackup);
    std::filesystem::path BrokenName(const std::filesystem::path& file) const;
    void MoveAside(const std::filesystem::path& file) const;
    void CopyAside(const std::filesystem::path& file) const;
    // Logs the first of a run of failed saves; always false.
    bool SaveFailed(const std::string& why);

    std::filesystem::path file_;
    // The file at path() is one this store read or wrote, so worth backing up.
    bool fileIsGood_ = false;
    bool writable_ = true;
    // The last save failed (and said so).
    bool failing_ = false;
};

}  // namespace engine
