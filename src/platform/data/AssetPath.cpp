/*
 * Turns authored asset paths into a normal form, tests that a path still lies under the asset root
 * once symlinks are followed, and picks that root. The two path tests complement each other:
 * NormalizeAssetPath looks at the text alone and touches no disk, while StaysInsideRoot resolves
 * the real location, so a caller normalises first and then asks where the links lead. Failures
 * come back as an empty optional or false with the reason in error, which is left alone on
 * success.
 */
#include "platform/data/AssetPath.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

std::optional<std::string> NormalizeAssetPath(std::string_view path, std::string& error) {
    if (path.empty()) {
        error = "empty asset path";
        return std::nullopt;
    }
    if (path.find('\0') != std::string_view::npos) {
        error = "asset path contains a NUL byte";
        return std::nullopt;
    }
    if (path.find('\\') != std::string_view::npos) {
        error = "asset path \"" + std::string(path) + "\" uses '\\'; separate folders with '/'";
        return std::nullopt;
    }
    const fs::path p(path);
    if (p.is_absolute() || p.has_root_name()) {
        error = "asset path \"" + std::string(path) +
                "\" is absolute; give it relative to the asset root";
        return std::nullopt;
    }
    for (const auto& part : p) {
        // Refused even where the result would stay inside: "a/../b.json" normalises to "b.json",
        // yet if a is a link the system would resolve it elsewhere.
        if (part == "..") {
            error = "asset path \"" + std::string(path) + "\" leaves the asset root";
            return std::nullopt;
        }
    }
    // Doubled slashes and "." parts drop out and a trailing slash goes, so "A//./B/" becomes "A/B"
    // and equal paths compare equal as strings.
    std::string normal = p.lexically_normal().generic_string();
    while (!normal.empty() && normal.back() == '/') normal.pop_back();
    if (normal.empty() || normal == ".") {
        error = "asset path \"" + std::string(path) + "\" names the asset root itself";
        return std::nullopt;
    }
    return normal;
}

bool StaysInsideRoot(const fs::path& root, const fs::path& relative, std::string& error) {
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(root, ec);
    if (ec) {
        error = "cannot resolve the asset root " + root.string() + ": " + ec.message();
        return false;
    }
    return StaysInsideRoot(root, base, relative, error);
}

bool StaysInsideRoot(const fs::path& root, const fs::path& base, const fs::path& relative, std::string& error) {
    std::error_code ec;
    const fs::path target = fs::weakly_canonical(root / relative, ec);
    if (ec) {
        error = "cannot resolve asset path \"" + relative.generic_string() + "\": " + ec.message();
        return false;
    }
    // Compares whole components: with base /a/assets, /a/assets/x gives "x", while /a/assets2
    // gives "../assets2", which a plain string prefix test would let through.
    const fs::path inside = target.lexically_relative(base);
    if (inside.empty() || *inside.begin() == "..") {
        error = "asset path \"" + relative.generic_string() +
                "\" leaves the asset root (it resolves to " + target.string() + ")";
        return false;
    }
    return true;
}

fs::path ExecutableDirectory() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

fs::path ResolveAssetRoot(std::optional<std::string> cli) {
    const fs::path exeDir = ExecutableDirectory();
    return ResolveAssetRoot(std::move(cli), exeDir.empty()
                                                ? fs::path()
                                                : exeDir / ".." / "share" / "billfold" / "assets");
}

fs::path ResolveAssetRoot(std::optional<std::string> cli, const fs::path& installed) {
    if (cli && !cli->empty()) return fs::path(*cli);
    if (const char* env = std::getenv("BILLFOLD_ASSETS"); env != nullptr && *env != '\0')
        return fs::path(env);
    std::error_code ec;
    // The error code overload keeps a failed lookup from throwing; it counts as not installed and
    // the search moves on.
    if (!installed.empty() && fs::is_directory(installed, ec)) return installed.lexically_normal();
    const fs::path exeDir = ExecutableDirectory();
    return exeDir.empty() ? fs::path("assets") : exeDir / "assets";
}

}  // namespace engine
