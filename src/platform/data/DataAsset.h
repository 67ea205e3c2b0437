#pragma once
#include <string>

#include "platform/core/Object.h"

namespace engine {

// Base of authored data (variables, levels, rooms, shop items, sprites). Loaded
// from JSON by the asset database or made with CreateInstance; lives as long
// as the database of its engine, so it may be held by plain pointer.
class DataAsset : public Object {
public:
    DataAsset() = default;
    ~DataAsset() override;

    // Called once its fields are read (or right after CreateInstance), and
    // when its database closes.
    virtual void OnEnable() {}
    virtual void OnDisable() {}

    // The database never unloads a live asset, so these only record intent:
    // code that frees unused assets or resets between scenes must honour them.
    bool neverUnload() const { return neverUnload_; }
    void SetNeverUnload(bool value) { neverUnload_ = value; }
    bool surviveSceneLoads() const { return surviveSceneLoads_; }
    void SetSurviveSceneLoads(bool value) { surviveSceneLoads_ = value; }

    // Path relative to the asset root ("Resources/Variables/Level.json");
    // empty for instances made in code.
    const std::string& assetPath() const { return assetPath_; }

private:
    friend class AssetDatabase;
    std::string assetPath_;
    bool neverUnload_ = false;
    bool surviveSceneLoads_ = false;
    bool enabled_ = false;
};

}  // namespace engine
