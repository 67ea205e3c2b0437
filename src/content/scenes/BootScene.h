#pragma once
#include "platform/Prelude.h"

class AdManager;
class AnalyticsServiceController;
class BannerBGEnabler;
class CSInitializer;
class EnvironmentController;
class Pooler;
class ThirdParty;
namespace Ambergrid::Modules {
class AnimationModule;
class ConditionalsModule;
class VariablesModule;
}  // namespace Ambergrid::Modules
namespace Ambergrid::Runtime::UI {
class FadeInOut;
}
namespace Ambergrid::Runtime::Utility {
class SceneLoader;
}

// The objects of the start-up scene, all of which outlive it.
struct BootScene {
    Ambergrid::Modules::VariablesModule* variables = nullptr;
    Ambergrid::Modules::ConditionalsModule* conditionals = nullptr;
    Ambergrid::Modules::AnimationModule* animation = nullptr;
    CSInitializer* initializer = nullptr;
    AdManager* ads = nullptr;
    ThirdParty* thirdParty = nullptr;
    AnalyticsServiceController* analytics = nullptr;
    BannerBGEnabler* banner = nullptr;
    EnvironmentController* environment = nullptr;
    Pooler* pool = nullptr;
    Ambergrid::Runtime::UI::FadeInOut* fade = nullptr;
    Ambergrid::Runtime::Utility::SceneLoader* loader = nullptr;
};

// Bills made before the first level; the pool grows past them on demand.
inline constexpr int kBillPoolSize = 120;

// Builds the start-up objects in the active scene; the level scene is asked
// for as soon as they have woken.
BootScene BuildBootScene();
