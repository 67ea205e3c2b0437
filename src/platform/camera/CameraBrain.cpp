/*
 * Each LateUpdate asks the registry for the live camera, compares it with the one used last, and
 * applies either its pose or a blend towards it. Apply stores the result in pose_, which is also
 * where the next blend starts.
 */
#include "platform/camera/CameraBrain.h"

#include <algorithm>

#include "platform/camera/VirtualCameraRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace engine {

void CameraBrain::Awake() {
    if (outputCamera == nullptr) outputCamera = GetComponent<Camera>();
}

CameraBlend CameraBrain::BlendFor(const VirtualCamera* from, const VirtualCamera& to) const {
    const CameraBlendOverride* best = nullptr;
    int bestScore = 0;
    for (const CameraBlendOverride& o : customBlends) {
        const bool anyFrom = o.from.index() == 0;
        const bool anyTo = o.to.index() == 0;
        if (!anyFrom && o.from.Get() != from) continue;
        if (!anyTo && o.to.Get() != &to) continue;
        // Both ends score 4, only `to` 3, only `from` 2 and neither 1. The strict comparison lets
        // the earlier entry win a tie.
        const int score = (anyTo ? 0 : 2) + (anyFrom ? 0 : 1) + 1;
        if (score > bestScore) {
            best = &o;
            bestScore = score;
        }
    }
    return best != nullptr ? best->blend : defaultBlend;
}

void CameraBrain::LateUpdate() {
    const VirtualCameraRegistry* registry = VirtualCameraRegistry::Find();
    VirtualCamera* next = registry != nullptr ? registry->Live() : nullptr;
    VirtualCamera* previous = live_.Get();
    if (next != previous) {
        if (next != nullptr && hasPose_) {
            const CameraBlend blend = BlendFor(previous, *next);
            if (blend.time > 0.0f) {
                // From the view on screen: the old camera while it lives, else a still of it.
                fromFollowsCamera_ = !blending_ && previous != nullptr;
                blendFrom_ = previous;
                fromPose_ = pose_;
                blend_ = blend;
                blendElapsed_ = 0.0;
                // Set after fromFollowsCamera_ is worked out, since that needs to know whether an
                // earlier blend was still running.
                blending_ = true;
            } else {
                blending_ = false;
            }
        } else {
            blending_ = false;
        }
        live_ = next;
        // pose_ and hasPose_ survive, so a camera that goes live later can blend from the view
        // left on screen.
        if (next == nullptr) return;
    } else if (next == nullptr) {
        return;
    } else if (blending_) {
        // Not reached on the frame of a switch, so a blend begins with zero elapsed time.
        blendElapsed_ += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    }

    const CameraPose target = next->State();
    if (!blending_) {
        Apply(target);
        return;
    }
    if (fromFollowsCamera_) {
        // If the source is gone, fromPose_ keeps the last pose read from it.
        if (const VirtualCamera* source = blendFrom_.Get()) fromPose_ = source->State();
    }
    // Sixty float frame steps may sum to a hair under a second.
    const bool done = blendElapsed_ >= static_cast<double>(blend_.time) - 1e-6;
    // With a time of 2 and 0.5 seconds elapsed, t is 0.25 before easing.
    const float t = done ? 1.0f : static_cast<float>(blendElapsed_ / blend_.time);
    if (done) blending_ = false;
    Apply(CameraPose::Lerp(fromPose_, target, Easing::Evaluate(blend_.ease, t)));
}

void CameraBrain::Apply(const CameraPose& pose) {
    pose_ = pose;
    hasPose_ = true;
    transform().SetPositionAndRotation(pose.position, pose.rotation);
    if (Camera* camera = outputCamera.Get()) camera->SetFieldOfView(pose.fieldOfView);
}

}  // namespace engine
