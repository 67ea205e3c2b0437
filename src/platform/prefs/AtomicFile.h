#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// File writes that a crash or kill at any moment cannot leave half done:
// readers see the old contents or the new, never a mix.
class AtomicFile {
public:
    // Writes `content` to `file` through FILE.tmp in the same folder: write,
    // fsync, rename over `file`, fsync of the folder.
    static bool Write(const std::filesystem::path& file, std::string_view content,
                      std::string& error);
    // Makes `backup` a copy of `file` as it is now (a hard link where the file
    // system has them, else a synced copy), replacing the old backup atomically.
    // `syncFolder` false leaves the folder sync to a Write into the same folder
    // that follows at once (one sync makes both renames durable).
    static bool Backup(const std::filesystem::path& file, const std::filesystem::path& backup,
                       std::string& error, bool syncFolder = true);
    // Renames `from` to `to` and syncs the folder.
    static bool Move(const std::filesystem::path& from, const std::filesystem::path& to,
                     std::string& error);
    static bool SyncFolder(const std::filesystem::path& folder, std::string& error);
};

}  // namespace engine
