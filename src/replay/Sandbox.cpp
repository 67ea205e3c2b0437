/*
 * Lays out a temporary folder for one replay and deletes it again. Create makes the folder, then
 * the data directory, the prefs file and, if there are any, the remote values. The object must
 * outlive whatever uses those paths.
 */
#include "replay/Sandbox.h"

#include <cstdlib>
#include <system_error>

#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/FilePrefsStore.h"

namespace replay {

namespace fs = std::filesystem;

Sandbox::~Sandbox() {
    if (folder_.empty()) return;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

bool Sandbox::Create(const Recording& recording, std::string& error) {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "billfold-replay-XXXXXX").string();
    if (ec || mkdtemp(pattern.data()) == nullptr) {
        error = "cannot make a temporary folder for the replay";
        return false;
    }
    // Set before anything is written, so the destructor also clears up after a Create that fails
    // further on.
    folder_ = pattern;
    fs::create_directories(dataDir(), ec);
    std::string why;
    if (ec || !engine::AtomicFile::Write(prefsFile(), engine::FilePrefsStore::Encode(recording.startPrefs), why)) {
        error = "cannot write the replay's prefs under " + folder_.string() + (why.empty() ? "" : ": " + why);
        return false;
    }
    if (!recording.remoteValues.empty()) {
        remote_ = folder_ / "remote.json";
        if (!engine::AtomicFile::Write(*remote_, recording.remoteValues.dump(), why)) {
            error = "cannot write the replay's remote values: " + why;
            return false;
        }
    }
    return true;
}

}  // namespace replay
