/*
 * Walks the asset folder and reads each listed JSON file into a throwaway object, writing one line
 * per problem and counting them. CheckAssets first collects the files and linked folders, then
 * takes a file through path, JSON, type and field checks, stopping at the first stage that leaves
 * nothing further to check. Asset references met while reading fields go to ReferenceChecker,
 * which looks at the target's type but does not load it. Registered checks and skippable types sit
 * in two process-wide tables, so they must be filled before CheckAssets runs.
 */
#include "platform/data/AssetValidator.h"

#include <algorithm>
#include <map>
#include <set>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/data/AssetPath.h"
#include "platform/data/FieldReader.h"
#include "platform/data/JsonFile.h"
#include "platform/data/PlatformTypes.h"
#include "platform/data/TypeInfo.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Checks references without loading: the target file must exist inside the
// root, be an asset, and be of the expected type.
class ReferenceChecker final : public AssetResolver {
public:
    explicit ReferenceChecker(fs::path root) : root_(std::move(root)) {}

    // Returns null on success too, so the outcome is carried by error alone: the field reader
    // reports a problem when error is non-empty and otherwise leaves the field as it is. The
    // caller must pass an empty error, since success does not clear it.
    DataAsset* ResolveAsset(std::string_view path, const TypeInfo& expected,
                            std::string& error) override {
        auto normal = NormalizeAssetPath(path, error);
        if (!normal) return nullptr;
        std::string file = std::move(*normal);
        // The extension is optional in a reference: "Levels/One" and "Levels/One.json" share one
        // cache entry.
        if (!file.ends_with(".json")) file += ".json";
        if (!StaysInsideRoot(root_, file, error)) return nullptr;
        const TypeInfo* type = TypeOfFile(file, error);
        if (type != nullptr && !type->IsA(expected)) {
            error = fmt::format("\"{}\" is a {}, not a {}", file, type->name(), expected.name());
        }
        return nullptr;
    }

private:
    // Examines a file once and remembers the outcome, good or bad, so many references to one asset
    // cost a single read. A failure is cached as a null type with its message, which is handed out
    // again for later references.
    const TypeInfo* TypeOfFile(const std::string& file, std::string& error) {
        auto [it, inserted] = types_.try_emplace(file);
        if (inserted) {
            std::error_code ec;
            nlohmann::json document;
            std::string ignored;
            if (!fs::is_regular_file(root_ / file, ec)) {
                it->second = {nullptr, "no asset file \"" + file + "\""};
            } else if (!ReadJsonFile(root_ / file, document, ignored) || !document.is_object() ||
                       !document.contains("type") || !document["type"].is_string() ||
                       FindType(document["type"].get<std::string>()) == nullptr) {
                it->second = {nullptr, "\"" + file + "\" is not a valid asset"};
            } else {
                it->second = {FindType(document["type"].get<std::string>()), {}};
            }
        }
        if (!it->second.second.empty()) error = it->second.second;
        return it->second.first;
    }

    fs::path root_;
    // Keyed by path relative to the root; the string is empty exactly when the type is set.
    std::map<std::string, std::pair<const TypeInfo*, std::string>> types_;
};

// The asset files under the root, and the folder symlinks met on the way. The
// walk never enters a linked folder: one that stays inside the root is walked
// at its real place, one that leaves it is refused.
struct AssetTree {
    std::vector<std::string> files;
    std::vector<std::string> linkedFolders;
};

AssetTree ListAssetTree(const fs::path& root, std::error_code& ec) {
    AssetTree tree;
    for (fs::recursive_directory_iterator
             it(root, fs::directory_options::skip_permission_denied, ec),
         end;
         !ec && it != end; it.increment(ec)) {
        const fs::path relative = it->path().lexically_relative(root);
        std::error_code entryError;
        // Only the top-level config folder is passed over, so Levels/config would still be walked.
        // Recursion has to be switched off before the loop's increment, which is what would enter
        // the folder.
        if (it.depth() == 0 && relative == "config" && it->is_directory(entryError)) {
            it.disable_recursion_pending();
            continue;
        }
        // is_directory follows the link, so this catches links to folders; links to files fall
        // through to the next test and are listed like plain files.
        if (it->is_symlink(entryError) && it->is_directory(entryError)) {
            tree.linkedFolders.push_back(relative.generic_string());
            continue;
        }
        if (it->path().extension() == ".json" && it->is_regular_file(entryError))
            tree.files.push_back(relative.generic_string());
    }
    // Directory order is unspecified, so sorting keeps the report the same from run to run.
    std::sort(tree.files.begin(), tree.files.end());
    std::sort(tree.linkedFolders.begin(), tree.linkedFolders.end());
    return tree;
}

// Created on first use and never destroyed, so registration works from static initialisers in any
// order and lookups stay valid during exit.
std::map<std::string, AssetCheck, std::less<>>& AssetChecks() {
    static auto* checks = new std::map<std::string, AssetCheck, std::less<>>();
    return *checks;
}

std::set<std::string, std::less<>>& SkippableTypes() {
    static auto* types = new std::set<std::string, std::less<>>();
    return *types;
}

}  // namespace

void MarkAssetTypeSkippable(std::string_view typeName) { SkippableTypes().emplace(typeName); }

void RegisterAssetCheck(std::string_view typeName, AssetCheck check) {
    AssetChecks()[std::string(typeName)] = std::move(check);
}

bool ValidateAssets(const fs::path& root, std::ostream& out) { return CheckAssets(root, out).valid(); }

AssetValidation CheckAssets(const fs::path& root, std::ostream& out) {
    RegisterPlatformTypes();
    AssetValidation result;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        out << root.string() << ": (folder): asset folder not found\n";
        return {1, 1};
    }
    const AssetTree tree = ListAssetTree(root, ec);
    if (ec) {
        out << root.string() << ": (folder): cannot list: " << ec.message() << '\n';
        return {1, 1};
    }
    for (const std::string& folder : tree.linkedFolders) {
        std::string error;
        if (!StaysInsideRoot(root, folder, error)) {
            out << (root / folder).string() << ": (path): " << error << '\n';
            ++result.problems;
            ++result.blocking;
        }
    }
    const std::vector<std::string>& files = tree.files;
    ReferenceChecker references(root);
    for (const std::string& file : files) {
        const std::string where = (root / file).string();
        bool skippable = false;  // known once the file's type is
        // Captures skippable by reference: problems reported before the type is known count as
        // blocking, later ones follow the flag. Three bad fields in a skippable file add 3 to
        // problems and 0 to blocking.
        auto report = [&](std::string_view field, const std::string& message) {
            out << where << ": " << field << ": " << message << '\n';
            ++result.problems;
            if (!skippable) ++result.blocking;
        };
        std::string error;
        if (!StaysInsideRoot(root, file, error)) {
            report("(path)", error);
            continue;
        }
        nlohmann::json document;
        if (!ReadJsonFile(root / file, document, error)) {
            report("(file)", error);
            continue;
        }
        if (!document.is_object()) {
            report("(file)", "expected a JSON object, got " + DescribeJson(document));
            continue;
        }
        auto typeIt = document.find("type");
        if (typeIt == document.end()) {
            report("type", "missing");
            continue;
        }
        if (!typeIt->is_string()) {
            report("type", "expected a type name, got " + DescribeJson(*typeIt));
            continue;
        }
        const auto typeName = typeIt->get<std::string>();
        // Set before the type is looked up, so a skippable type name that turns out unknown or
        // abstract does not block either.
        skippable = SkippableTypes().contains(typeName);
        const TypeInfo* type = FindType(typeName);
        if (type == nullptr || !type->isDataAsset()) {
            report("type", type == nullptr ? "unknown type \"" + typeName + "\""
                                           : "\"" + typeName + "\" is not a data asset type");
            continue;
        }
        if (!type->canCreate()) {
            report("type", "\"" + typeName + "\" is abstract and cannot be created");
            continue;
        }
        if (auto nameIt = document.find("name"); nameIt != document.end() && !nameIt->is_string()) {
            report("name", "expected a string, got " + DescribeJson(*nameIt));
        }
        // Fields are read into a scratch instance that is never enabled.
        std::unique_ptr<DataAsset> scratch = type->CreateAsset();
        std::vector<FieldProblem> problems;
        FieldReadContext context;
        context.assets = &references;
        // type and name are dealt with above, so the reader is told to pass over them rather than
        // look them up as fields.
        ReadFields(*type, type->Cast(*scratch), document, context, problems, {}, {"type", "name"});
        // Runs even when reading fields failed, so a check must cope with an asset that is only
        // partly filled in.
        if (auto check = AssetChecks().find(typeName); check != AssetChecks().end()) {
            check->second(*scratch, document, problems);
        }
        for (const FieldProblem& problem : problems) report(problem.field, problem.message);
    }
    return result;
}

}  // namespace engine
