/*
 * Keeps one stamped entry per enabled camera and scans them for the live one. Priorities are read
 * during the scan, so changing one takes effect at the next Live call.
 */
#include "platform/camera/VirtualCameraRegistry.h"

#include <algorithm>

#include "platform/camera/VirtualCamera.h"

namespace engine {

VirtualCameraRegistry& VirtualCameraRegistry::Get() {
    return Engine::Current().System<VirtualCameraRegistry>();
}

VirtualCameraRegistry* VirtualCameraRegistry::Find() {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->FindSystem<VirtualCameraRegistry>() : nullptr;
}

void VirtualCameraRegistry::Add(VirtualCamera& camera) {
    // Removing first prevents duplicates and gives a re-added camera a fresh stamp.
    Remove(camera);
    entries_.push_back({Ref<VirtualCamera>(camera), ++nextStamp_});
}

void VirtualCameraRegistry::Remove(VirtualCamera& camera) {
    const Ref<VirtualCamera> key(camera);
    // Also drops entries whose camera no longer exists.
    std::erase_if(entries_, [&](const Entry& e) { return e.camera == key || e.camera == nullptr; });
}

VirtualCamera* VirtualCameraRegistry::Live() const {
    VirtualCamera* best = nullptr;
    std::uint64_t bestStamp = 0;
    for (const Entry& e : entries_) {
        VirtualCamera* camera = e.camera.Get();
        if (camera == nullptr) continue;
        // With priorities 10, 10 and 5 stamped 1, 2 and 3, the camera stamped 2 wins.
        if (best == nullptr || camera->priority > best->priority ||
            (camera->priority == best->priority && e.stamp > bestStamp)) {
            best = camera;
            bestStamp = e.stamp;
        }
    }
    return best;
}

}  // namespace engine
