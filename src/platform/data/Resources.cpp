/*
 * Turns resource paths into asset database paths and loads them through the current engine's
 * database, keeping no state here. The typed templates call these untyped versions first and then
 * cast; a single load whose cast fails ends in WarnWrongType.
 */
#include "platform/data/Resources.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/TypeName.h"
#include "platform/data/TypeInfo.h"

namespace engine {

namespace {

// "Shop/Money" becomes "Resources/Shop/Money"; an empty path gives "Resources" with no trailing
// slash, which lets LoadAll list the whole folder.
std::string UnderResources(std::string_view path) {
    std::string full(Resources::kFolder);
    if (!path.empty()) {
        full += '/';
        full += path;
    }
    return full;
}

}  // namespace

DataAsset* Resources::Load(std::string_view path) {
    if (path.empty()) return nullptr;
    return AssetDatabase::Current().Load(UnderResources(path));
}

std::vector<DataAsset*> Resources::LoadAll(std::string_view folder) {
    AssetDatabase& database = AssetDatabase::Current();
    std::vector<DataAsset*> out;
    for (const std::string& path : database.List(UnderResources(folder))) {
        // Assets that fail to load are skipped, so the result holds no nulls.
        if (DataAsset* asset = database.Load(path)) out.push_back(asset);
    }
    return out;
}

void Resources::WarnWrongType(std::string_view path, const DataAsset& asset,
                              const std::string& wanted) {
    // Null for a class with no reflected type; the message then falls back on the C++ class name.
    const TypeInfo* type = TypeOf(asset);
    Debug::LogWarning(
        fmt::format("Resources::Load(\"{}\"): the asset is a {}, not a {}", path,
                    type != nullptr ? type->name() : ShortTypeName(DemangledName(typeid(asset))),
                    ShortTypeName(wanted)));
}

}  // namespace engine
