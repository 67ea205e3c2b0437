#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/CommonLibrary.h"
#include "common/input/PointerInputModule.h"
#include "common/variables/IntVariable.h"
#include "content/GameContent.h"
#include "content/scenes/GameScenes.h"
#include "content/scenes/SceneNames.h"
#include "platform/core/SceneManager.h"
#include "platform/data/AssetDatabase.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualInput.h"
#include "platform/prefs/FilePrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/HapticsRecorder.h"
#include "platform/services/RemoteConfigTable.h"
#include "platform/services/ServicesSystem.h"
#include "services/LevelCounter.h"
#include "support/TempDir.h"
#include "support/World.h"

namespace scenestest {

// The game's scenes over the shipped assets and a fresh preference file, as
// the executable boots them: content registered, the build list filled, the
// pointer on a 1080x1920 screen.
class ScenesFixture : public ::testing::Test {
protected:
    ScenesFixture() { StartEngine(); }
    ~ScenesFixture() override { world_.reset(); }

    // A fresh engine over the same preference file, as a new launch of the app.
    void StartEngine() {
        world_.reset();
        world_ = std::make_unique<testing_support::World>();
        Ambergrid::RegisterCommonLibraryTypes();
        RegisterGameContent();
        ConfigureGameEngine();
        engine::AssetDatabase::Current().SetRoot(BILLFOLD_SOURCE_DIR "/assets");
        remote_ = std::make_shared<engine::RemoteConfigTable>();
        services().UseRemoteConfig(remote_);
        services().UseHaptics(std::make_shared<engine::HapticsRecorder>());
        engine::PlayerPrefs::Use(engine::FilePrefsStore::Open(dir_.path() / "prefs.json"));
        Corvane::Input::PointerInputModule::CreateSingletonInstance();
        Ambergrid::StartCommonLibrary();
        pointer().SetScreen(1080, 1920, 400.0f);
        RegisterGameScenes(world_->engine());
    }

    // Boots as the executable does; "Main" has had its first frames when it returns.
    void Boot(int frames = 3) {
        world_->LoadScene(kBootScene);
        world_->Step(frames);
    }
    // Reloads the level scene at this level counter; its first frames have run.
    void LoadLevel(int level) {
        LevelCounter::Variable()->SetValue(level);
        world_->LoadScene(kMainScene);
        world_->Step(2);
    }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

    int Errors() const { return world_->log().Count(engine::LogLevel::Error); }
    engine::VirtualInput& pointer() { return engine::Engine::Current().System<engine::InputSystem>().virtualInput(); }
    engine::ServicesSystem& services() const { return engine::ServicesSystem::Current(); }
    testing_support::World& world() { return *world_; }

    testing_support::TempDir dir_;
    std::unique_ptr<testing_support::World> world_;
    std::shared_ptr<engine::RemoteConfigTable> remote_;
};

}  // namespace scenestest
