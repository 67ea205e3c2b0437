#include "content/scenes/BootScene.h"

#include "common/animation/AnimationModule.h"
#include "common/conditionals/ConditionalsModule.h"
#include "common/pooling/Pooler.h"
#include "common/variables/VariablesModule.h"
#include "common/variables/IntVariable.h"
#include "content/ContentUi.h"
#include "content/audio/AudioPrefabs.h"
#include "content/levels/SceneryPrefabs.h"
#include "content/run/RunPrefabNames.h"
#include "content/scenes/SceneNames.h"
#include "content/scenes/SortingOrders.h"
#include "platform/data/Resources.h"
#include "platform/ui/Image.h"
#include "presentation/behaviours/DelayedInvoke.h"
#include "presentation/behaviours/SceneLoader.h"
#include "presentation/fade/FadeInOut.h"
#include "run/level/CSInitializer.h"
#include "run/movement/EnvironmentController.h"
#include "services/AdManager.h"
#include "services/AnalyticsServiceController.h"
#include "services/BannerBGEnabler.h"
#include "services/BannerResizer.h"
#include "services/ThirdParty.h"

namespace ui = content::ui;

namespace {

// The backdrop under the banner: a dark strip along the bottom edge, shown
// only while a banner is up. Under the enabler, so it outlives the scene too.
GameObject* BannerBackdrop(Transform& parent) {
    engine::Canvas* canvas = ui::OverlayCanvas("BannerCanvas", kBannerBackdropSortingOrder, &parent);
    engine::Image* strip = ui::Panel("BannerBG", canvas->transform(), ui::kBottom, {0.0f, 90.0f}, {1080.0f, 180.0f},
                                     {0.05f, 0.05f, 0.08f, 1.0f}, "square");
    strip->SetRaycastTarget(false);
    // Standing on the bottom edge, as high as the banner is on this screen.
    strip->rectTransform().SetPivot({0.5f, 0.0f});
    strip->rectTransform().SetAnchoredPosition({0.0f, 0.0f});
    strip->gameObject().AddComponent<BannerResizer>();
    strip->gameObject().SetActive(false);
    return &strip->gameObject();
}

}  // namespace

BootScene BuildBootScene() {
    BootScene s;
    // The library's modules live for the whole run; made here, their first
    // use finds them instead of creating them.
    s.variables = GameObject::Create("VariablesModule")->AddComponent<Ambergrid::Modules::VariablesModule>();
    s.conditionals = GameObject::Create("ConditionalsModule")->AddComponent<Ambergrid::Modules::ConditionalsModule>();
    s.animation = GameObject::Create("AnimationModule")->AddComponent<Ambergrid::Modules::AnimationModule>();
    // Then the start-up: it builds the variable table every other object reads.
    s.initializer = GameObject::Create("CSInitializer")->AddComponent<CSInitializer>();
    s.initializer->sessionFirstLevel =
        engine::Resources::Load<Ambergrid::Variables::IntVariable>("Variables/SessionFirstLevel");

    s.ads = GameObject::Create("AdManager")->AddComponent<AdManager>();
    s.thirdParty = GameObject::Create("ThirdParty")->AddComponent<ThirdParty>();
    s.analytics = GameObject::Create("AnalyticsServiceController")->AddComponent<AnalyticsServiceController>();
    GameObject* banner = GameObject::Create("BannerBGEnabler");
    s.banner = banner->AddComponent<BannerBGEnabler>();
    s.banner->bg = BannerBackdrop(banner->transform());

    s.environment = GameObject::Create("EnvironmentController")->AddComponent<EnvironmentController>();
    // The five scenery sets with their fog, indexed by MyEnvironments.
    content::levels::FillEnvironments(*s.environment);

    s.pool = GameObject::Create("Pooler")->AddComponent<Pooler>();
    s.pool->templateObject = engine::Prefab::Find(content::run::kBill);
    s.pool->poolSize = kBillPoolSize;
    // Bills resting in the hands leave with the level scene: the pool makes
    // up for them instead of running dry after a few levels.
    s.pool->expandable = true;

    s.fade = GameObject::Create("FadeInOut")->AddComponent<Ambergrid::Runtime::UI::FadeInOut>();
    content::audio::BuildGameSounds();

    GameObject* loaderObject = GameObject::Create("SceneLoader");
    s.loader = loaderObject->AddComponent<Ambergrid::Runtime::Utility::SceneLoader>();
    s.loader->sceneName = std::string(kMainScene);
    // The level scene's loading overlay covers its first moments; no fade here.
    s.loader->doFade = false;
    auto* invoke = loaderObject->AddComponent<Ambergrid::Runtime::Utility::DelayedInvoke>();
    const Ref<Ambergrid::Runtime::Utility::SceneLoader> loader(s.loader);
    invoke->onExecute.AddListener([loader] {
        if (loader != nullptr) loader->Load();
    });
    return s;
}
