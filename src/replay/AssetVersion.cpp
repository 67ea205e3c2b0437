/*
 * Collects the regular files under a root, sorts them by relative path and feeds name, size and
 * contents of each into one running hash.
 */
#include "replay/AssetVersion.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/Hash.h"

namespace replay {

namespace fs = std::filesystem;

std::uint64_t AssetVersion(const fs::path& root) {
    std::error_code ec;
    std::vector<std::pair<std::string, fs::path>> files;
    for (fs::recursive_directory_iterator it(root, fs::directory_options::follow_directory_symlink, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) files.emplace_back(fs::relative(it->path(), root, ec).generic_string(), it->path());
    }
    if (ec) return 0;
    // Directory iteration has no specified order, so without sorting the same files could hash
    // differently from run to run.
    std::sort(files.begin(), files.end());
    engine::Fnv1a64 fnv;
    for (const auto& [name, path] : files) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        const std::string bytes = std::move(read).str();
        fnv.Add(name);
        // The zero bytes and the size mark where each part ends. Without them, file "a" holding
        // "bc" and file "ab" holding "c" would both feed "abc".
        fnv.Add(std::string_view("\0", 1));
        fnv.Add(std::to_string(bytes.size()));
        fnv.Add(std::string_view("\0", 1));
        fnv.Add(bytes);
    }
    return fnv.value();
}

}  // namespace replay
