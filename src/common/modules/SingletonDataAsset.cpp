/*
 * Looks up each path the current asset database lists and keeps the non-null results in list
 * order, so "first loaded" follows that order.
 */
#include "common/modules/SingletonDataAsset.h"

#include "platform/data/AssetDatabase.h"

namespace Ambergrid::Singletons::detail {

std::vector<engine::DataAsset*> LoadedAssets() {
    engine::AssetDatabase& assets = engine::AssetDatabase::Current();
    std::vector<engine::DataAsset*> out;
    for (const std::string& path : assets.List("")) {
        if (engine::DataAsset* asset = assets.Find(path)) out.push_back(asset);
    }
    return out;
}

}  // namespace Ambergrid::Singletons::detail
