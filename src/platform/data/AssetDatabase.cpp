/*
 * Loads JSON data assets by path, keeps one instance per file and runs their enable and disable
 * hooks. Load and ResolveAsset both normalise the path and share LoadFile, which checks the
 * document, creates the asset from its type name, registers it and then reads its fields. Reading
 * a field may lead back here through ResolveAsset for a referenced asset. loaded_ and instances_
 * own the assets, while enabled_ holds raw pointers in enabling order for the shutdown.
 */
#include "platform/data/AssetDatabase.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/data/AssetPath.h"
#include "platform/data/JsonFile.h"
#include "platform/data/PlatformTypes.h"
#include "platform/data/TypeInfo.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Makes "Vars/Gold" and "Vars/Gold.json" the same key in the tables.
std::string WithExtension(std::string path) {
    if (!path.ends_with(".json")) path += ".json";
    return path;
}

}  // namespace

AssetDatabase::AssetDatabase() : AssetDatabase(ResolveAssetRoot(std::nullopt)) {}

AssetDatabase::AssetDatabase(fs::path root) : root_(std::move(root)) {
    // LoadFile looks types up by name, so they are registered before a load can happen.
    RegisterPlatformTypes();
}

// The body runs before the members are destroyed, so the assets are still alive during OnDisable.
// Going backwards usually disables an asset before those it refers to, which were enabled first.
AssetDatabase::~AssetDatabase() {
    for (auto it = enabled_.rbegin(); it != enabled_.rend(); ++it) {
        DataAsset* asset = *it;
        Engine::Guard(*asset, "OnDisable", [asset] { asset->OnDisable(); });
        asset->enabled_ = false;
    }
}

AssetDatabase& AssetDatabase::Current() {
    return Engine::Current().System<AssetDatabase>();
}

void AssetDatabase::SetRoot(fs::path root) {
    if (root == root_) return;
    if (!loaded_.empty()) {
        throw std::logic_error("the asset root cannot change once assets are loaded (from " +
                               root_.string() + ")");
    }
    root_ = std::move(root);
    // The cached path and the remembered failures both belong to the old root.
    canonicalRoot_.clear();
    failed_.clear();
}

bool AssetDatabase::InsideRoot(const fs::path& relative, std::string& error) const {
    // The root is resolved once: every lookup would otherwise follow each of its folders again.
    if (canonicalRoot_.empty()) {
        std::error_code ec;
        fs::path base = fs::weakly_canonical(root_, ec);
        // Nothing is cached on this path, so a root that cannot be resolved yet is tried again at
        // the next lookup.
        if (ec) return StaysInsideRoot(root_, relative, error);  // says why
        canonicalRoot_ = std::move(base);
    }
    return StaysInsideRoot(root_, canonicalRoot_, relative, error);
}

std::string AssetDatabase::Where(const std::string& path) const {
    return (root_ / path).string();
}

DataAsset* AssetDatabase::Load(std::string_view path) {
    std::string error;
    auto normal = NormalizeAssetPath(path, error);
    if (!normal) {
        Debug::LogError(fmt::format("{}: (path): {}", path, error));
        return nullptr;
    }
    // The outcome is dropped here: a missing file gives a plain null without a log line.
    Outcome outcome = Outcome::Loaded;
    return LoadFile(WithExtension(std::move(*normal)), outcome);
}

DataAsset* AssetDatabase::Find(std::string_view path) const {
    std::string error;
    auto normal = NormalizeAssetPath(path, error);
    if (!normal) return nullptr;
    auto it = loaded_.find(WithExtension(std::move(*normal)));
    return it != loaded_.end() ? it->second.get() : nullptr;
}

DataAsset* AssetDatabase::LoadFile(const std::string& path, Outcome& outcome) {
    if (auto it = loaded_.find(path); it != loaded_.end()) {
        outcome = Outcome::Loaded;
        return it->second.get();
    }
    // A broken file is reported once, not at every lookup.
    outcome = Outcome::Failed;
    if (failed_.contains(path)) return nullptr;
    // Logs the problem, remembers the path and returns null, so a check below can fail in one
    // statement. outcome is already Failed at this point.
    auto fail = [&](std::string_view field, const std::string& message) -> DataAsset* {
        Debug::LogError(fmt::format("{}: {}: {}", Where(path), field, message));
        failed_.insert(path);
        return nullptr;
    };

    std::string error;
    if (!InsideRoot(path, error)) return fail("(path)", error);
    std::error_code ec;
    const fs::path file = root_ / path;
    // A missing file is not added to failed_, so it can be loaded if it appears later.
    if (!fs::is_regular_file(file, ec)) {
        outcome = Outcome::Missing;
        return nullptr;
    }
    nlohmann::json document;
    if (!ReadJsonFile(file, document, error)) return fail("(file)", error);
    if (!document.is_object())
        return fail("(file)", "expected a JSON object, got " + DescribeJson(document));
    auto typeIt = document.find("type");
    if (typeIt == document.end()) return fail("type", "missing");
    if (!typeIt->is_string())
        return fail("type", "expected a type name, got " + DescribeJson(*typeIt));
    const auto typeName = typeIt->get<std::string>();
    const TypeInfo* type = FindType(typeName);
    if (type == nullptr) return fail("type", "unknown type \"" + typeName + "\"");
    if (!type->isDataAsset()) return fail("type", "\"" + typeName + "\" is not a data asset type");
    if (!type->canCreate())
        return fail("type", "\"" + typeName + "\" is abstract and cannot be created");
    // The default name is the file name without its extension: "Vars/Gold.json" gives "Gold".
    std::string name = file.stem().string();
    if (auto nameIt = document.find("name"); nameIt != document.end()) {
        if (!nameIt->is_string())
            return fail("name", "expected a string, got " + DescribeJson(*nameIt));
        name = nameIt->get<std::string>();
    }

    std::unique_ptr<DataAsset> owned = type->CreateAsset();
    DataAsset* asset = owned.get();
    asset->SetName(name);
    asset->assetPath_ = path;
    // In the table before its fields are read, so references that lead back
    // to it find this same instance.
    loaded_.emplace(path, std::move(owned));

    std::vector<FieldProblem> problems;
    FieldReadContext context;
    context.assets = this;
    ReadFields(*type, type->Cast(*asset), document, context, problems, {}, {"type", "name"});
    // Field problems do not reject the asset: it stays in the table and is enabled below.
    for (const FieldProblem& problem : problems) {
        Debug::LogError(fmt::format("{}: {}: {}", Where(path), problem.field, problem.message));
    }
    // Enabled after its fields are read, so OnEnable sees them filled. References load in between:
    // if A refers to B, B is enabled first. If B also refers back to A, B's OnEnable runs while A
    // is still being read.
    Enable(*asset);
    outcome = Outcome::Loaded;
    return asset;
}

void AssetDatabase::Enable(DataAsset& asset) {
    if (asset.enabled_) return;
    // Flag and list entry are set before the hook runs, so a nested Enable of the same asset
    // returns at once, and assets loaded by the hook come later in enabled_.
    asset.enabled_ = true;
    enabled_.push_back(&asset);
    DataAsset* raw = &asset;
    Engine::Guard(asset, "OnEnable", [raw] { raw->OnEnable(); });
}

void AssetDatabase::Adopt(std::unique_ptr<DataAsset> asset) {
    if (asset == nullptr) return;
    // The reference is taken before the move, which leaves the pointer null. Adopted assets get no
    // entry in loaded_, so Find and Load do not return them.
    DataAsset& raw = *asset;
    instances_.push_back(std::move(asset));
    Enable(raw);
}

std::vector<std::string> AssetDatabase::List(std::string_view folder) const {
    std::vector<std::string> out;
    std::string base;
    if (!folder.empty()) {
        std::string error;
        auto normal = NormalizeAssetPath(folder, error);
        if (!normal) {
            Debug::LogError(fmt::format("{}: (path): {}", folder, error));
            return out;
        }
        if (!InsideRoot(*normal, error)) {
            Debug::LogError(fmt::format("{}: (path): {}", Where(*normal), error));
            return out;
        }
        base = std::move(*normal);
    }
    std::error_code ec;
    const fs::path start = base.empty() ? root_ : root_ / base;
    // A folder that does not exist gives an empty list without an error.
    if (!fs::is_directory(start, ec)) return out;
    // The error_code forms report through ec instead of throwing. An iteration error ends the
    // loop, is logged, and the paths found so far are still returned.
    for (fs::recursive_directory_iterator
             it(start, fs::directory_options::skip_permission_denied, ec),
         end;
         !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".json" || !it->is_regular_file(ec)) continue;
        // Relative to the root with forward slashes, the form that Load takes.
        out.push_back(it->path().lexically_relative(root_).generic_string());
    }
    if (ec)
        Debug::LogError(fmt::format("{}: (folder): cannot list: {}", start.string(), ec.message()));
    std::sort(out.begin(), out.end());
    return out;
}

// Explains a failure through error instead of logging it, so the caller can tie it to the field
// that held the reference. For a broken file the details were already logged by LoadFile when it
// first failed.
DataAsset* AssetDatabase::ResolveAsset(std::string_view path, const TypeInfo& expected,
                                       std::string& error) {
    auto normal = NormalizeAssetPath(path, error);
    if (!normal) return nullptr;
    const std::string file = WithExtension(std::move(*normal));
    Outcome outcome = Outcome::Loaded;
    DataAsset* asset = LoadFile(file, outcome);
    if (outcome == Outcome::Missing) {
        error = "no asset file \"" + file + "\"";
        return nullptr;
    }
    if (asset == nullptr) {
        error = "\"" + file + "\" could not be loaded";
        return nullptr;
    }
    const TypeInfo* actual = TypeOf(*asset);
    // A type derived from the expected one is accepted too.
    if (actual == nullptr || !actual->IsA(expected)) {
        error = fmt::format("\"{}\" is a {}, not a {}", file,
                            actual != nullptr ? actual->name() : "?", expected.name());
        return nullptr;
    }
    return asset;
}

}  // namespace engine
