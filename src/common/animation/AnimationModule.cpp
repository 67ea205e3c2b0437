#include "common/animation/AnimationModule.h"

#include <algorithm>
#include <exception>
#include <string>

#include "common/animation/LinearLerper.h"
#include "common/animation/QuaternionLerper.h"
#include "platform/core/Debug.h"

namespace Ambergrid::Modules {

namespace {

template <class T, class L>
void AddLerper(AnimationModule::LerperTable& table) {
    table.emplace(std::type_index(typeid(T)), std::make_unique<const L>());
}

std::string Describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

const AnimationModule::LerperTable& AnimationModule::Lerpers() {
    static const LerperTable table = [] {
        LerperTable t;
        AddLerper<float, FloatLerper>(t);
        AddLerper<double, DoubleLerper>(t);
        AddLerper<engine::Vector2, Vector2Lerper>(t);
        AddLerper<engine::Vector3, Vector3Lerper>(t);
        AddLerper<engine::Quaternion, QuaternionLerper>(t);
        AddLerper<engine::Color, ColorLerper>(t);
        return t;
    }();
    return table;
}

void AnimationModule::AddAnimation(std::shared_ptr<Animation> animation) {
    if (!animation) return;
    if (AnimationModule* module = Instance()) module->animations.push_back(std::move(animation));
}

void AnimationModule::RemoveAnimation(const Animation* animation) {
    AnimationModule* module = Instance();
    if (module == nullptr) return;
    auto& list = module->animations;
    auto it = std::find_if(list.begin(), list.end(),
                           [animation](const auto& a) { return a.get() == animation; });
    if (it != list.end()) list.erase(it);
}

void AnimationModule::OnEnable() {
    // Disabling emptied the list; what was started before this enabling (say
    // while the scene that made the module was still being built) runs.
    animations.reserve(16);
}

void AnimationModule::OnDisable() {
    animations.clear();
    animations.shrink_to_fit();
}

void AnimationModule::LateUpdate() {
    // From the end, so removals never disturb the entries still to be visited;
    // animations started by callbacks land past the start and wait a frame.
    for (std::size_t i = animations.size(); i-- > 0;) {
        if (i >= animations.size()) continue;  // callbacks stopped several
        // Held here: a callback may stop it and drop the list's reference.
        const std::shared_ptr<Animation> animation = animations[i];
        if (animation->IsDone()) {
            if (animation->onCompleted) {
                try {
                    animation->onCompleted();
                } catch (...) {
                    engine::Debug::LogError(
                        "Exception encountered in 'onCompleted' callback of animation: " +
                        Describe(std::current_exception()));
                }
            }
            RemoveEntry(i, animation.get());
            continue;
        }
        try {
            animation->Update();
        } catch (...) {
            engine::Debug::Log("Exception encountered in update of animation: " +
                               Describe(std::current_exception()));
            RemoveEntry(i, animation.get());
        }
    }
}

void AnimationModule::RemoveEntry(std::size_t index, const Animation* animation) {
    // A callback may have removed entries before this one; find it again.
    if (index < animations.size() && animations[index].get() == animation) {
        animations.erase(animations.begin() + static_cast<std::ptrdiff_t>(index));
        return;
    }
    auto it = std::find_if(animations.begin(), animations.end(),
                           [animation](const auto& a) { return a.get() == animation; });
    if (it != animations.end()) animations.erase(it);
}

}  // namespace Ambergrid::Modules
