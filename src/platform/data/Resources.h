#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TypeName.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/DataAsset.h"

namespace engine {

// The resource folders of the current engine's assets: paths are relative to
// <asset root>/Resources and leave out ".json" ("Variables/Shop/ActiveMoneyIndex").
class Resources {
public:
    static constexpr std::string_view kFolder = "Resources";

    // Null when there is no such asset, or it is not a T (logged as a warning).
    static DataAsset* Load(std::string_view path);
    template <class T>
    static T* Load(std::string_view path) {
        DataAsset* asset = Load(path);
        T* typed = dynamic_cast<T*>(asset);
        if (asset != nullptr && typed == nullptr) WarnWrongType(path, *asset, TypeName<T>());
        return typed;
    }

    // Every asset under the folder, recursively, sorted by path: the same
    // assets in the same order on every run. Broken files are logged and left out.
    static std::vector<DataAsset*> LoadAll(std::string_view folder);
    template <class T>
    static std::vector<T*> LoadAll(std::string_view folder) {
        std::vector<T*> out;
        for (DataAsset* asset : LoadAll(folder)) {
            if (T* typed = dynamic_cast<T*>(asset)) out.push_back(typed);
        }
        return out;
    }

private:
    static void WarnWrongType(std::string_view path, const DataAsset& asset,
                              const std::string& wanted);
};

// A new, unnamed asset of T outside the asset table, owned by the current
// engine's database; OnEnable has run when it returns.
template <class T>
T* CreateInstance() {
    return AssetDatabase::Current().CreateInstance<T>();
}

}  // namespace engine
