#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Authored asset paths are relative to the asset root and may not leave it.
// Lexical check: refuses empty and absolute paths, ".." components,
// backslashes and NUL bytes. Returns the normalised form ("Resources/A/B.json").
std::optional<std::string> NormalizeAssetPath(std::string_view path, std::string& error);

// After following symlinks, `relative` still names something under `root`.
bool StaysInsideRoot(const std::filesystem::path& root, const std::filesystem::path& relative,
                     std::string& error);
// The same, with `base` the root as weakly_canonical resolves it, for callers
// that check many paths under one root and resolve it once.
bool StaysInsideRoot(const std::filesystem::path& root, const std::filesystem::path& base,
                     const std::filesystem::path& relative, std::string& error);

// Where the game reads its assets: `cli` (--assets) when given, else the
// environment variable BILLFOLD_ASSETS, else the installed share folder
// (`installed`, by default <exe>/../share/billfold/assets), else the folder
// "assets" next to the executable.
std::filesystem::path ResolveAssetRoot(std::optional<std::string> cli);
std::filesystem::path ResolveAssetRoot(std::optional<std::string> cli,
                                       const std::filesystem::path& installed);

// The folder of the running executable (from /proc/self/exe); empty if unknown.
std::filesystem::path ExecutableDirectory();

}  // namespace engine
