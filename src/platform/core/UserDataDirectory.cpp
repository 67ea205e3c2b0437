/*
 * Works out the per-user data folder from the environment; it just builds the path and does not
 * create the folder.
 */
#include "platform/core/UserDataDirectory.h"

#include <cstdlib>

namespace engine {

std::filesystem::path UserDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return std::filesystem::path(xdg) / "billfold";
    }
    const char* home = std::getenv("HOME");
    // With HOME unset or empty the path starts at the current directory.
    return std::filesystem::path(home != nullptr && *home != '\0' ? home : ".") / ".local" / "share" / "billfold";
}

}  // namespace engine
