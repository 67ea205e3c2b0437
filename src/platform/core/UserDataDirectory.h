#pragma once
#include <filesystem>

namespace engine {

// The game's folder for per-user files (preferences, the event log):
// $XDG_DATA_HOME/billfold when XDG_DATA_HOME is absolute (a relative one is
// invalid by the XDG rules and ignored), else ~/.local/share/billfold.
std::filesystem::path UserDataDirectory();

}  // namespace engine
