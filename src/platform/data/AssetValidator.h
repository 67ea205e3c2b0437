#pragma once
#include <filesystem>
#include <iosfwd>

namespace engine {

// Checks every asset file under `root` without loading the game: each problem
// is one line on `out`, "FILE: FIELD: what is wrong". Files under config/ are
// service settings with their own readers and are skipped. Asset types and
// prefabs must be registered first. A file or folder symlink that leaves the
// root is refused. True when every asset is valid.
bool ValidateAssets(const std::filesystem::path& root, std::ostream& out);

}  // namespace engine
