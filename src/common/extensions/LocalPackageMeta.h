#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/data/DataAsset.h"
#include "platform/data/Reflect.h"

namespace Corvane::SDKManager {

// Describes one package of the maker's tooling; not used at run time. Two are
// the same package when their ids are equal.
class LocalPackageMeta final : public engine::DataAsset {
public:
    std::string visibleName;
    std::string id;
    std::string version;
    bool includeInManifest = true;
    std::vector<LocalPackageMeta*> dependencies;

    BILLFOLD_REFLECT(LocalPackageMeta, visibleName, id, version, includeInManifest, dependencies)

    bool Equals(const engine::Object* other) const;
    std::size_t GetHashCode() const { return std::hash<std::string>{}(id); }
    friend bool operator==(const LocalPackageMeta& a, const LocalPackageMeta& b) {
        return a.id == b.id;
    }
};

}  // namespace Corvane::SDKManager

template <>
struct std::hash<Corvane::SDKManager::LocalPackageMeta> {
    std::size_t operator()(const Corvane::SDKManager::LocalPackageMeta& meta) const noexcept {
        return meta.GetHashCode();
    }
};
