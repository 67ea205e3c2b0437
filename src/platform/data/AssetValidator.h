#pragma once
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/data/FieldReader.h"

namespace engine {

// Checks every asset file under `root` without loading the game: each problem
// is one line on `out`, "FILE: FIELD: what is wrong". Files under config/ are
// service settings with their own readers and are skipped. Asset types and
// prefabs must be registered first. A file or folder symlink that leaves the
// root is refused. True when every asset is valid.
bool ValidateAssets(const std::filesystem::path& root, std::ostream& out);

// What a check of the asset root found: every problem line written, and how
// many of them are in files start-up cannot play around (any type not marked
// skippable, or a file whose type cannot be told).
struct AssetValidation {
    int problems = 0;
    int blocking = 0;
    bool valid() const { return problems == 0; }
};
AssetValidation CheckAssets(const std::filesystem::path& root, std::ostream& out);

// A bad file of this type is reported but does not stop start-up: its loader
// passes over a file it cannot use (a level the game skips to the next one).
void MarkAssetTypeSkippable(std::string_view typeName);

// A further check of the files of one asset type, for rules that field types
// cannot state (a field that must be there, data naming the parts of a
// prefab). It gets the asset as read from the file (never enabled) and the
// file's document; each problem it adds is reported like a field's. One check
// per type name; registering again replaces it.
using AssetCheck = std::function<void(const DataAsset& asset, const nlohmann::json& document,
                                      std::vector<FieldProblem>& problems)>;
void RegisterAssetCheck(std::string_view typeName, AssetCheck check);

}  // namespace engine
