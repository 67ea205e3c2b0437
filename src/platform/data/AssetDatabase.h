#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/data/DataAsset.h"
#include "platform/data/FieldReader.h"

namespace engine {

// The data assets of one engine: JSON files under the asset root, loaded on
// first use and kept until the engine shuts down (OnDisable then runs in
// reverse order of enabling). A file holds {"type": "IntVariable", "name":
// "...", ...fields}; references to other assets are paths relative to the root.
class AssetDatabase : public EngineSystem, public AssetResolver {
public:
    AssetDatabase();  // root from ResolveAssetRoot(std::nullopt)
    explicit AssetDatabase(std::filesystem::path root);
    ~AssetDatabase() override;

    // The database of the current engine.
    static AssetDatabase& Current();

    const std::filesystem::path& root() const { return root_; }
    // Before the first asset is loaded; afterwards it throws std::logic_error,
    // since assets already handed out would belong to the old root.
    void SetRoot(std::filesystem::path root);

    // The asset at `path` relative to the root (".json" may be left out).
    // Null when there is no such file; null with errors logged, one line per
    // problem ("FILE: FIELD: what is wrong"), when the file is broken or leaves
    // the root. Field problems are logged and the asset is kept.
    DataAsset* Load(std::string_view path);
    template <class T>
    T* Load(std::string_view path) {
        return dynamic_cast<T*>(Load(path));
    }
    // An asset already loaded; never reads a file.
    DataAsset* Find(std::string_view path) const;
    // Paths of the asset files under `folder` (empty: the whole root),
    // recursively, sorted byte-wise so every run sees the same order.
    std::vector<std::string> List(std::string_view folder) const;

    // A new asset outside the path table (no path, no name), enabled and owned
    // by this database.
    template <class T>
    T* CreateInstance() {
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        Adopt(std::move(owned));
        return raw;
    }
    void Adopt(std::unique_ptr<DataAsset> asset);

    std::size_t loadedCount() const { return loaded_.size(); }

    DataAsset* ResolveAsset(std::string_view path, const TypeInfo& expected,
                            std::string& error) override;

private:
    enum class Outcome { Loaded, Missing, Failed };
    DataAsset* LoadFile(const std::string& path, Outcome& outcome);
    void Enable(DataAsset& asset);
    std::string Where(const std::string& path) const;
    bool InsideRoot(const std::filesystem::path& relative, std::string& error) const;

    std::filesystem::path root_;
    mutable std::filesystem::path canonicalRoot_;  // root_ through weakly_canonical, once asked
    std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> loaded_;
    std::set<std::string, std::less<>> failed_;
    std::vector<std::unique_ptr<DataAsset>> instances_;
    std::vector<DataAsset*> enabled_;
};

}  // namespace engine
