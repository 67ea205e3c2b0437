#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace engine {

class VirtualCamera;

// The enabled virtual cameras of one engine, with the order they were enabled
// in; picks the live one for the brains.
class VirtualCameraRegistry final : public EngineSystem {
public:
    static VirtualCameraRegistry& Get();
    static VirtualCameraRegistry* Find();

    // Adding again moves the camera to the most recent place.
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    // Highest priority; ties go to the one added last. Null when none.
    VirtualCamera* Live() const;
    int count() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        Ref<VirtualCamera> camera;
        std::uint64_t stamp;
    };
    std::vector<Entry> entries_;
    std::uint64_t nextStamp_ = 0;
};

}  // namespace engine
