#pragma once
#include <array>
#include <string_view>

#include "platform/Prelude.h"
#include "run/movement/MyVCam.h"

namespace engine {
class Camera;
class CameraBrain;
class StateDrivenCamera;
class VirtualCamera;
}  // namespace engine
class CameraBehaviour;

// The level scene's camera rig: an animator with one state per MyVCam view,
// the state-driven switch that makes each state's virtual camera live, the
// main camera with its brain, and the per-layer cull distances.
inline constexpr std::string_view kCameraRigController = "CameraRig";
inline constexpr int kViewCount = 6;

struct CameraRigDef {
    // What the run views follow and look at: the couple and its two characters.
    Transform* couple = nullptr;
    Transform* leftCharacter = nullptr;
    Transform* rightCharacter = nullptr;
};

struct CameraRig {
    CameraBehaviour* behaviour = nullptr;
    engine::Camera* mainCam = nullptr;
    engine::CameraBrain* brain = nullptr;
    engine::StateDrivenCamera* switcher = nullptr;
    // Indexed by MyVCam.
    std::array<engine::VirtualCamera*, kViewCount> views{};

    engine::VirtualCamera* View(MyVCam cam) const { return views[static_cast<std::size_t>(cam)]; }
};

// Registers the rig's animator controller (the start view first). Idempotent.
void RegisterCameraRigController();
// Builds the rig in the active scene; the start view is live from its first frame.
CameraRig BuildCameraRig(const CameraRigDef& def);
