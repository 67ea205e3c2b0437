#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "common/animation/Animation.h"
#include "common/animation/Lerper.h"
#include "common/animation/TypedAnimation.h"
#include "common/modules/Module.h"

namespace Ambergrid::Modules {

// Runs the code-driven animations: advances every running one once per frame
// in LateUpdate, after all Updates, and completes the finished ones in the
// following pass. Survives scene loads, and so do running animations.
//   AnimationModule::Animate<Color>(setter)->From(a).To(b).For(0.3f)
//       .With(Interpolator::Smooth()).OnCompleted(done).Start();
class AnimationModule final : public Module<AnimationModule> {
public:
    using LerperTable = std::unordered_map<std::type_index, std::unique_ptr<const Lerper>>;

    AnimationModule() { animations.reserve(32); }

    // The running animations, in order of starting.
    std::vector<std::shared_ptr<Animation>> animations;

    // A new idle animation with the defaults and the setter.
    // engine::MissingKeyError when there is no lerper for T.
    template <class T>
    static std::shared_ptr<TypedAnimation<T>> Animate(typename TypedAnimation<T>::Setter setter) {
        return std::make_shared<TypedAnimation<T>>(std::move(setter));
    }

    // Onto the running list of the module (created when absent).
    static void AddAnimation(std::shared_ptr<Animation> animation);
    // The first occurrence leaves the running list.
    static void RemoveAnimation(const Animation* animation);

    // float, double, two- and three-component vectors, rotations and colours.
    static const LerperTable& Lerpers();

    void OnEnable() override;
    // Abandons the running animations, without completion.
    void OnDisable() override;
    void Update() override {}
    void LateUpdate() override;

private:
    void RemoveEntry(std::size_t index, const Animation* animation);
};

}  // namespace Ambergrid::Modules
