/*
 * Boots the whole game without a window in a temporary folder and moves it forward one frame at a
 * time. The constructor only prepares the engine, content, preferences, services and scenes; no
 * frame runs until Step. Boot, LoadLevel and StartRun each request something and then advance
 * through Step, so they share one clock and simulated time carries on between them. Boot and
 * StartRun give up after a fixed number of frames and return false.
 */
#include "game_frames/GameBoot.h"

#include <unistd.h>

#include <string>

#include "common/CommonLibrary.h"
#include "common/input/PointerInputModule.h"
#include "common/variables/IntVariable.h"
#include "content/GameContent.h"
#include "content/scenes/SceneNames.h"
#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/data/AssetDatabase.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualInput.h"
#include "platform/prefs/FilePrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/LocalServices.h"
#include "run/input/InputManager.h"
#include "run/state/GameManager.h"
#include "services/LevelCounter.h"

namespace billfold_bench {

// The macro must expand to a string literal, since it is joined to the suffix at compile time.
std::filesystem::path AssetRoot() { return BILLFOLD_SOURCE_DIR "/assets"; }

GameBoot::GameBoot(LevelSource levels) {
    static int serial = 0;
    // The serial separates games within one process, the process id separates processes.
    dir_ = std::filesystem::temp_directory_path() /
           ("billfold-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::create_directories(dir_);
    Debug::SetConsoleEnabled(false);
    engine_ = std::make_unique<engine::Engine>();
    Ambergrid::RegisterCommonLibraryTypes();
    RegisterGameContent();
    ConfigureGameEngine();
    engine::AssetDatabase::Current().SetRoot(AssetRoot());
    engine::Application::SetPersistentDataPath(dir_.string());
    engine::PlayerPrefs::Use(engine::FilePrefsStore::Open(dir_ / "prefs.json"));
    engine::LocalServicesOptions services;
    services.dataDir = dir_;
    engine::InstallLocalServices(services);
    Corvane::Input::PointerInputModule::CreateSingletonInstance();
    Ambergrid::StartCommonLibrary();
    pointer().SetScreen(1080, 1920, 400.0f);
    RegisterGameScenes(*engine_, std::move(levels));
}

GameBoot::~GameBoot() {
    // Members are destroyed after this body, so without the explicit reset the engine would still
    // be alive while its folder is deleted.
    engine_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

engine::VirtualInput& GameBoot::pointer() { return engine_->System<engine::InputSystem>().virtualInput(); }

void GameBoot::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Tick(clock_.Next());
}

bool GameBoot::Boot() {
    engine::SceneManager::LoadScene(kBootScene);
    // Waits at most 600 frames, ten simulated seconds at 60 Hz. The name is tested again below, so
    // running out of frames returns false.
    for (int i = 0; i < 600 && engine::SceneManager::GetActiveScene().name() != kMainScene; ++i) Step();
    Step(3);
    return engine::SceneManager::GetActiveScene().name() == kMainScene;
}

void GameBoot::LoadLevel(int level) {
    // The counter is set first so that the reloaded scene already sees the new level.
    LevelCounter::Variable()->SetValue(level);
    engine::SceneManager::LoadScene(kMainScene);
    Step(3);
}

bool GameBoot::StartRun() {
    InputManager* input = InputManager::Instance();
    if (input == nullptr) return false;
    input->InputDown();
    for (int i = 0; i < 300; ++i) {
        Step();
        // The instance is fetched anew and checked for null on each of up to 300 frames, five
        // simulated seconds.
        if (GameManager* game = GameManager::Instance(); game != nullptr && game->gameOn) return true;
    }
    return false;
}

}  // namespace billfold_bench
