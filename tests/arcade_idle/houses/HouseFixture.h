#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "arcade_idle/areas/ArcadeIdleItemArea.h"
#include "arcade_idle/houses/ArcadeIdleGenerator.h"
#include "arcade_idle/houses/ArcadeIdleHouse.h"
#include "arcade_idle/houses/ArcadeIdlePriceSetter.h"
#include "common/events/EventContext.h"
#include "common/variables/IntVariable.h"
#include "common/variables/Variable.h"
#include "common/variables/VariableTypes.h"
#include "content/GameLayers.h"
#include "content/arcade_idle/HousePrefabs.h"
#include "platform/data/AssetDatabase.h"
#include "platform/prefs/FilePrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/RemoteConfigTable.h"
#include "platform/services/ServicesSystem.h"
#include "run/level/LevelDataContainer.h"
#include "run/level/LevelManager.h"
#include "run/track/FinishLine.h"
#include "run/wallet/CollectibleUIHandler.h"
#include "support/TempDir.h"
#include "support/World.h"

namespace housetest {

// The shipped houses over a fresh preference file and a remote table the test
// edits. Restart() is an app restart (the store stays); Load() is a scene load
// of the mode's house part: price setter, generator, and the level manager
// with its wallet and finish line (the generator would make a bare one).
class HouseFixture : public ::testing::Test {
protected:
    HouseFixture() { Restart(); }
    ~HouseFixture() override { world_.reset(); }

    void Restart() {
        world_.reset();
        world_ = std::make_unique<testing_support::World>();
        Ambergrid::Variables::RegisterVariableTypes();
        Events::RegisterEventTypes();
        content::layers::RegisterGameLayers();
        RegisterHousePrefabs();
        engine::AssetDatabase::Current().SetRoot(BILLFOLD_SOURCE_DIR "/assets");
        remote_ = std::make_shared<engine::RemoteConfigTable>();
        engine::ServicesSystem::Current().UseRemoteConfig(remote_);
        engine::PlayerPrefs::Use(engine::FilePrefsStore::Open(dir_.path() / "prefs.json"));
        Ambergrid::Variables::Variable::Initialize();
        houses_ = LoadHousesInPlayOrder();
        generator_ = nullptr;
        wallet_ = nullptr;
    }

    struct LoadOptions {
        std::size_t houseCount = kHouseCount;
        Vector3 finish{0.0f, 0.0f, 0.0f};
    };
    // Builds the scene and runs its first frames: the placed house starts on the
    // second, the game manager the level manager asks for (which stops every
    // tween as it starts) on the third.
    ArcadeIdleGenerator& Load(const LoadOptions& options) {
        // The level the level manager places first has its finish line where asked.
        const std::string levelPrefab = fmt::format("HouseTest.Level.{}", options.finish.z);
        if (engine::Prefab::Find(levelPrefab) == nullptr) {
            const Vector3 at = options.finish;
            engine::Prefab::Register(levelPrefab, [at] {
                GameObject* root = GameObject::Create("Level");
                GameObject* finish = GameObject::Create("Finish", &root->transform());
                finish->AddComponent<FinishLine>();
                finish->transform().SetPosition(at);
                return root;
            });
        }
        auto* container = engine::CreateInstance<LevelDataContainer>();
        container->environmentTemplate = engine::Prefab::Find(levelPrefab);
        world_->Build([&] {
            // The level first, then prices, then the house (the execution order).
            auto* prices = world_->CreateWith<ArcadeIdlePriceSetter>("PriceSetter");
            generator_ = world_->CreateWith<ArcadeIdleGenerator>("Generator");
            generator_->houses.assign(houses_.begin(), houses_.begin() + static_cast<std::ptrdiff_t>(options.houseCount));
            generator_->lastMapPointIndex = engine::CreateInstance<Ambergrid::Variables::IntVariable>();
            prices->generator = generator_;
            auto* level = world_->CreateWith<LevelManager>("LevelManager");
            level->levelDataContainers = {container};
            wallet_ = world_->CreateWith<CollectibleUIHandler>("Wallet");
            level->collectibleUIHandler = wallet_;
        });
        world_->Step(3);
        return *generator_;
    }
    ArcadeIdleGenerator& Load() { return Load(LoadOptions{}); }

    // The areas of the placed house, side items first as authored, the main last.
    std::vector<ArcadeIdleItemArea*> Areas() const {
        return generator_->currentHouseObject->GetComponentsInChildren<ArcadeIdleItemArea>(true);
    }
    ArcadeIdleItemArea* AreaOf(const ArcadeIdleHouseItem* item) const {
        for (ArcadeIdleItemArea* area : Areas()) {
            if (area->houseItem == item) return area;
        }
        return nullptr;
    }
    void SetRemote(std::string_view key, int value) { remote_->Set(key, value); }
    ArcadeIdleHouse& house(int i) { return *houses_[static_cast<std::size_t>(i)]; }

    testing_support::TempDir dir_;
    std::unique_ptr<testing_support::World> world_;
    std::shared_ptr<engine::RemoteConfigTable> remote_;
    std::vector<ArcadeIdleHouse*> houses_;
    ArcadeIdleGenerator* generator_ = nullptr;
    CollectibleUIHandler* wallet_ = nullptr;
};

}  // namespace housetest
