/*
 * Fills in the rig's camera, brain and animator at Awake, keeping references that are already set,
 * and later plays animator states on request.
 */
#include "run/movement/CameraBehaviour.h"

#include "platform/animator/Animator.h"
#include "platform/camera/CameraBrain.h"
#include "platform/render/Camera.h"

void CameraBehaviour::Awake() {
    // A scene may wire them; otherwise the rig's own children carry them.
    if (mainCam == nullptr) mainCam = GetComponentInChildren<engine::Camera>(true);
    // A brain on the chosen camera takes precedence over one elsewhere in the rig.
    if (brain == nullptr && mainCam != nullptr) brain = mainCam->GetComponent<engine::CameraBrain>();
    if (brain == nullptr) brain = GetComponentInChildren<engine::CameraBrain>(true);
    if (animator == nullptr) animator = GetComponentInChildren<engine::Animator>(true);
}

void CameraBehaviour::SetCamera(MyVCam cam) {
    if (engine::Animator* a = animator.Get()) a->Play(StateNameOf(cam));
}
