#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "arcade_idle/areas/ArcadeIdleItemArea.h"
#include "arcade_idle/flow/ArcadeIdleManager.h"
#include "arcade_idle/houses/ArcadeIdleGenerator.h"
#include "arcade_idle/houses/ArcadeIdleHouse.h"
#include "arcade_idle/props/ArcadeIdleMoney.h"
#include "arcade_idle/walker/ArcadeIdleCharacterBehaviour.h"
#include "arcade_idle/walker/ArcadeIdleCharacterController.h"
#include "common/events/EventContext.h"
#include "common/pooling/Pooler.h"
#include "common/variables/IntVariable.h"
#include "common/variables/Variable.h"
#include "common/variables/VariableTypes.h"
#include "meta/map/MapHandler.h"
#include "content/GameLayers.h"
#include "content/arcade_idle/ArcadeIdleRig.h"
#include "content/arcade_idle/HousePrefabs.h"
#include "content/meta/MapPrefabs.h"
#include "content/run/BillPrefabs.h"
#include "content/run/HudPrefabs.h"
#include "content/run/RunPrefabNames.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Resources.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualInput.h"
#include "platform/prefs/FilePrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/EventRecorder.h"
#include "platform/services/HapticsRecorder.h"
#include "platform/services/RemoteConfigTable.h"
#include "platform/services/ServicesSystem.h"
#include "run/hud/CanvasHandler.h"
#include "run/level/LevelDataContainer.h"
#include "run/level/LevelItems.h"
#include "run/level/LevelManager.h"
#include "run/stack/Stack.h"
#include "run/stack/StackHandler.h"
#include "run/track/FinishLine.h"
#include "run/wallet/CollectibleUIHandler.h"
#include "services/LevelCounter.h"
#include "services/RewardedButton.h"
#include "support/TempDir.h"
#include "support/World.h"

namespace flowtest {

inline constexpr const char* kLevelPrefab = "FlowTest.Level";
inline constexpr float kFinishZ = 50.0f;

// The level scene's part that the arcade idle mode lives in: the bill pool,
// the HUD with the wallet, a level manager over a one-container level with
// its finish line, two stand-ins for the runner characters and the mode's rig
// over the shipped houses. Every reload of the scene builds it anew.
struct FlowScene {
    Pooler* pool = nullptr;
    LevelManager* level = nullptr;
    CollectibleUIHandler* wallet = nullptr;
    GameObject* man = nullptr;
    GameObject* woman = nullptr;
    MapParts map;
    ArcadeIdleRig rig;
};

// The shipped assets over a fresh preference file, remote values in a table
// the test edits, haptics into a recorder, analytics into the recorder of the
// services.
class FlowFixture : public ::testing::Test {
protected:
    FlowFixture() { Restart(); }
    ~FlowFixture() override { world_.reset(); }

    static void RegisterLevel() {
        if (Prefab::Find(kLevelPrefab) != nullptr) return;
        Prefab::Register(kLevelPrefab, [] {
            GameObject* level = GameObject::Create("Level");
            GameObject* items = GameObject::Create("Items", &level->transform());
            items->AddComponent<LevelItems>();
            GameObject::Create("Item", &items->transform())->transform().SetPosition({0.0f, 0.0f, 10.0f});
            GameObject* finish = GameObject::Create("Finish", &level->transform());
            finish->AddComponent<FinishLine>();
            finish->transform().SetPosition({0.0f, 0.0f, kFinishZ});
            return level;
        });
    }

    // A fresh launch over an empty preference file.
    void Restart() {
        scene_ = FlowScene{};
        world_.reset();
        world_ = std::make_unique<testing_support::World>();
        Ambergrid::Variables::RegisterVariableTypes();
        Events::RegisterEventTypes();
        content::layers::RegisterGameLayers();
        content::run::RegisterBillPrefabs();
        content::run::RegisterHudPrefabs();
        RegisterArcadeIdleRig();
        RegisterMapPrefabs();
        RegisterLevel();
        engine::AssetDatabase::Current().SetRoot(BILLFOLD_SOURCE_DIR "/assets");
        remote_ = std::make_shared<engine::RemoteConfigTable>();
        haptics_ = std::make_shared<engine::HapticsRecorder>();
        services().UseRemoteConfig(remote_);
        services().UseHaptics(haptics_);
        engine::PlayerPrefs::Use(
            engine::FilePrefsStore::Open(dir_.path() / ("prefs" + std::to_string(++launches_) + ".json")));
        Ambergrid::Variables::Variable::Initialize();
        pointer().SetScreen(1080, 1920, 400.0f);
        container_ = engine::CreateInstance<LevelDataContainer>();
        container_->environmentTemplate = Prefab::Find(kLevelPrefab);
        houses_ = LoadHousesInPlayOrder();
        loads_ = 0;
        world_->AddScene("Main", [this](engine::Scene&) { Build(); });
    }

    // Loads the level scene at this level counter; its first frames have run
    // when it returns.
    FlowScene& Load(int levelCounter = 1) {
        LevelCounter::Variable()->SetValue(levelCounter);
        world_->LoadScene("Main");
        world_->Step(2);
        return scene_;
    }

    void Build() {
        ++loads_;
        scene_ = FlowScene{};
        scene_.pool = world_->CreateWith<Pooler>("Pooler");
        scene_.pool->templateObject = Prefab::Find(content::run::kBill);
        scene_.pool->poolSize = 32;
        scene_.pool->expandable = true;
        auto* hud = Instantiate<CanvasHandler>(*Prefab::Find(content::run::kRunHud));
        scene_.wallet = hud->GetComponent<CollectibleUIHandler>();
        LevelManager* level = world_->CreateWith<LevelManager>("LevelManager");
        level->levelDataContainers = {container_};
        level->level = LevelCounter::Variable();
        level->levelMoneyAmount = engine::Resources::Load<Ambergrid::Variables::IntVariable>("Variables/LevelMoneyAmount");
        level->LevelCompletedEvent = levelCompleted();
        level->arcadeIdleStartedEvent = arcadeIdleStarted();
        level->collectibleUIHandler = scene_.wallet;
        level->canvasHandler = hud;
        // The level manager finds the level's finish line on its own first
        // frame, after the generator (execution order -100) placed the house:
        // the scene names the same spot beforehand.
        GameObject* finish = world_->Create("FinishMarker");
        finish->transform().SetPosition({0.0f, 0.0f, kFinishZ});
        // level->finishLine = &finish->transform();
        scene_.level = level;
        scene_.man = world_->Create("RunnerMan");
        scene_.woman = world_->Create("RunnerWoman");
        ArcadeIdleRigDef def;
        def.levelManager = level;
        def.manHolder = scene_.man;
        def.womanHolder = scene_.woman;
        def.moneyUI = scene_.wallet->moneyTr != nullptr ? &scene_.wallet->moneyTr->gameObject() : nullptr;
        if (withMap_) {
            scene_.map = FindMapParts(*Instantiate(*Prefab::Find(kMapScreenPrefab)));
            def.map = scene_.map.handler;
        }
        scene_.rig = BuildArcadeIdleRig(def);
    }

    // Exactly these bills in the hands at the finish: the start stacks go
    // back to the pool, fresh bills from it stand in each hand.
    void FillHands(int right, int left) {
        for (StackHandler::HandList* list : {&StackHandler::rightHandStackList, &StackHandler::leftHandStackList}) {
            const StackHandler::HandList held = *list;
            for (const Ref<Stack>& bill : held) {
                if (bill != nullptr) scene_.pool->ReturnObject(&bill->gameObject());
            }
        }
        for (const auto& [side, count] : {std::pair{1, right}, std::pair{-1, left}}) {
            for (int i = 0; i < count; ++i) {
                GameObject* bill = scene_.pool->GetObject();
                bill->transform().SetPosition({2.0f * static_cast<float>(side), 1.0f + 0.1f * static_cast<float>(i), kFinishZ});
                bill->GetComponent<Stack>()->PutInHand(side);
            }
        }
    }

    // The level flow of a won level: the finish (level-completed event), then
    // continue on the level end screen (wallet credited, arcade-idle-started).
    void WinLevel() {
        scene_.level->LevelEnd();
        world_->StepSeconds(1.2f);
        scene_.level->OnContinue();
        world_->Step();
    }

    // Until walking has started after the couple lifted the safe.
    void WaitUntilWalking() {
        ASSERT_TRUE(world_->StepUntil([&] { return walker().isActive; }, 600));
    }

    // Drags the floating stick towards `target` (world xz) until the walker
    // stands within `within` of it, then lets go.
    bool WalkTo(Vector3 target, float within = 0.4f) {
        constexpr float kPull = 60.0f;  // pixels: a steady 12 units a second
        pointer().Press({540.0f, 960.0f});
        world_->Step();
        bool arrived = false;
        for (int frame = 0; frame < 600 && !arrived; ++frame) {
            Vector3 to = target - walker().transform().position();
            to.y = 0.0f;
            const float left = engine::Magnitude(to);
            if (left < within) {
                arrived = true;
                break;
            }
            const Vector2 dir{to.x / left, to.z / left};
            pointer().Move(walker().startMPos + dir * kPull);
            world_->Step();
        }
        pointer().Release();
        world_->Step();
        return arrived;
    }

    // Presses and releases a UI button at its place on the screen.
    void Click(engine::Button& button) {
        const Vector3 at = button.rectTransform().position();
        pointer().Press({at.x, at.y});
        world_->Step();
        pointer().Release();
        world_->Step();
    }

    ArcadeIdleManager& manager() { return *scene_.rig.manager; }
    ArcadeIdleCharacterController& walker() { return *scene_.rig.walker.controller; }
    ArcadeIdleGenerator& generator() { return *scene_.rig.generator; }
    std::vector<ArcadeIdleItemArea*> Areas() {
        return generator().currentHouseObject->GetComponentsInChildren<ArcadeIdleItemArea>(true);
    }
    int Dollars() const { return engine::PlayerPrefs::GetInt(CollectibleUIHandler::kDollarsKey); }
    void SetDollars(int value) { engine::PlayerPrefs::SetInt(CollectibleUIHandler::kDollarsKey, value); }
    int FlyingProps() {
        int flying = 0;
        for (const Ref<ArcadeIdleMoney>& prop : manager().moneyList) flying += prop != nullptr && !prop->available ? 1 : 0;
        return flying;
    }
    void SetRemote(std::string_view key, int value) { remote_->Set(key, value); }
    void SetRemote(std::string_view key, std::string_view value) { remote_->Set(key, std::string(value)); }
    int Sent(std::string_view name) const { return services().recorder()->Count("analytics", name); }

    static Events::EventContext* levelCompleted() {
        return engine::Resources::Load<Events::EventContext>("Events/LevelCompleted");
    }
    static Events::EventContext* arcadeIdleStarted() {
        return engine::Resources::Load<Events::EventContext>("Events/ArcadeIdleStarted");
    }
    engine::VirtualInput& pointer() {
        return engine::Engine::Current().System<engine::InputSystem>().virtualInput();
    }
    engine::ServicesSystem& services() const { return engine::ServicesSystem::Current(); }
    testing_support::World& world() { return *world_; }

    testing_support::TempDir dir_;
    std::unique_ptr<testing_support::World> world_;
    std::shared_ptr<engine::RemoteConfigTable> remote_;
    std::shared_ptr<engine::HapticsRecorder> haptics_;
    LevelDataContainer* container_ = nullptr;
    std::vector<ArcadeIdleHouse*> houses_;
    FlowScene scene_;
    int loads_ = 0;
    int launches_ = 0;
    // Scenes built from now on carry the house map.
    bool withMap_ = false;
};

}  // namespace flowtest
