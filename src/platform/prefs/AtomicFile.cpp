/*
 * Replaces files by putting the new contents under a temporary name in the same folder and
 * renaming that over the target, so the target's name never refers to a half-written file. Data is
 * synced before the rename and the folder after it, which makes both the bytes and the new name
 * durable. Failures return false with a message in the caller's error string.
 */
#include "platform/prefs/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string Failure(std::string_view what, const fs::path& path, int error) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

bool WriteAndSync(const fs::path& file, std::string_view content, std::string& error) {
    // O_TRUNC discards what an interrupted write left under this name. A newly created file is
    // readable and writable by its owner only, and the rename carries that mode to the target.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = Failure("cannot create", file, errno);
        return false;
    }
    std::size_t written = 0;
    while (written < content.size()) {
        // write may take fewer bytes than asked, so each pass continues at written. A return of 0
        // sets no errno, hence the EIO below.
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = Failure("cannot write", file, n < 0 ? errno : EIO);
            ::close(fd);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    // The sync must come before the caller's rename, or a power loss could leave the new name on
    // missing data.
    if (::fsync(fd) != 0) {
        error = Failure("cannot sync", file, errno);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        error = Failure("cannot close", file, errno);
        return false;
    }
    return true;
}

fs::path FolderOf(const fs::path& file) {
    fs::path folder = file.parent_path();
    // A bare file name has an empty parent path, which open would reject.
    return folder.empty() ? fs::path(".") : folder;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path out = file;
    out += suffix;
    return out;
}

}  // namespace

bool AtomicFile::SyncFolder(const fs::path& folder, std::string& error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = Failure("cannot open folder", folder, errno);
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    if (!ok) error = Failure("cannot sync folder", folder, errno);
    ::close(fd);
    return ok;
}

bool AtomicFile::Write(const fs::path& file, std::string_view content, std::string& error) {
    const fs::path temp = WithSuffix(file, ".tmp");
    if (!WriteAndSync(temp, content, error)) {
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        error = Failure("cannot replace", file, errno);
        ::unlink(temp.c_str());
        return false;
    }
    return SyncFolder(FolderOf(file), error);
}

bool AtomicFile::Backup(const fs::path& file, const fs::path& backup, std::string& error, bool syncFolder) {
    // A leftover under this name may be a hard link to file itself. Unless it is removed first,
    // link fails because the name exists, and the copy path would then truncate the shared data.
    const fs::path temp = WithSuffix(backup, ".tmp");
    ::unlink(temp.c_str());
    // The link shares its data with file, yet keeps the old contents after a later Write, which
    // renames a new file into place instead of changing the old one.
    if (::link(file.c_str(), temp.c_str()) != 0) {
        // No hard links here (some Android and FUSE mounts): copy instead.
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            error = Failure("cannot read", file, errno);
            return false;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (!WriteAndSync(temp, bytes.str(), error)) {
            ::unlink(temp.c_str());
            return false;
        }
    }
    if (::rename(temp.c_str(), backup.c_str()) != 0) {
        error = Failure("cannot replace", backup, errno);
        ::unlink(temp.c_str());
        return false;
    }
    return !syncFolder || SyncFolder(FolderOf(backup), error);
}

bool AtomicFile::Move(const fs::path& from, const fs::path& to, std::string& error) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        error = Failure("cannot move", from, errno);
        return false;
    }
    return SyncFolder(FolderOf(to), error);
}

}  // namespace engine
