#pragma once
#include <cstdint>
#include <filesystem>

namespace replay {

// A hash of the asset set: every regular file under `root` (links followed),
// its path relative to the root and its bytes, in path order. A file added,
// removed, renamed or edited changes it. 0 when the root cannot be read.
std::uint64_t AssetVersion(const std::filesystem::path& root);

}  // namespace replay
