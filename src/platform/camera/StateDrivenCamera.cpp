/*
 * Reacts to a change of animator state by enabling the camera of the first matching instruction
 * and disabling the other listed ones.
 */
#include "platform/camera/StateDrivenCamera.h"

namespace engine {

void StateDrivenCamera::LateUpdate() {
    const Animator* a = animator.Get();
    if (a == nullptr) return;
    const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(layer);
    if (applied_ && info.fullPathHash == appliedState_) return;
    // Recorded even when no instruction matches, so an unlisted state is looked up only once on
    // entry.
    applied_ = true;
    appliedState_ = info.fullPathHash;

    VirtualCamera* chosen = nullptr;
    for (const Instruction& i : instructions) {
        if (info.IsName(i.state)) {
            chosen = i.camera.Get();
            break;
        }
    }
    if (chosen == nullptr) return;
    for (const Instruction& i : instructions) {
        if (VirtualCamera* camera = i.camera.Get(); camera != nullptr && camera != chosen)
            camera->SetEnabled(false);
    }
    chosen->SetEnabled(true);
    active_ = chosen;
}

}  // namespace engine
