/*
 * Brings the game up from the command options in two steps, and can also check the assets without
 * starting it. ConfigureEngine registers the types, checks the assets, then sets up the asset
 * root, data path, preferences and services before it starts the common library. BootGame follows
 * once that has returned true, and loads the first scene. ValidateAssetsCommand shares the type
 * registration and the root lookup, so for the same options it looks in the folder a start would
 * use.
 */
#include "app/AppBoot.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/ExitCode.h"
#include "common/CommonLibrary.h"
#include "common/input/PointerInputModule.h"
#include "content/GameContent.h"
#include "content/scenes/GameScenes.h"
#include "content/scenes/SceneNames.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/AssetPath.h"
#include "platform/data/AssetValidator.h"
#include "platform/prefs/FilePrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/LocalServices.h"

#ifndef BILLFOLD_SHARE_DIR
// Must stay a string literal: AssetRoot joins "/assets" to it at compile time, giving
// "/usr/local/share/billfold/assets" with this fallback.
#define BILLFOLD_SHARE_DIR "/usr/local/share/billfold"
#endif

namespace {

// Every asset and component type the loader may meet, before any asset loads.
void RegisterTypes() {
    Ambergrid::RegisterCommonLibraryTypes();
    RegisterGameContent();
}

std::filesystem::path AssetRoot(const AppOptions& options) {
    return engine::ResolveAssetRoot(options.assetsDir, BILLFOLD_SHARE_DIR "/assets");
}

}  // namespace

bool ConfigureEngine(engine::Engine& engine, const AppOptions& options) {
    (void)engine;
    RegisterTypes();
    ConfigureGameEngine();
    const std::filesystem::path root = AssetRoot(options);
    const engine::AssetValidation assets = engine::CheckAssets(root, std::cerr);
    // Blocking problems end the start here, before the asset root, data path or preferences are
    // set. Lesser ones only print the warning below, and the start goes on.
    if (assets.blocking > 0) {
        std::cerr << "billfold: the assets under " << root.string() << " are not valid; not starting\n";
        return false;
    }
    if (!assets.valid()) {
        std::cerr << "billfold: starting without the level files named above; play moves on to the next level\n";
    }
    engine::AssetDatabase::Current().SetRoot(root);
    // Set before the services are described, because their dataDir is read back from it.
    engine::Application::SetPersistentDataPath(engine::ResolveDataDirectory(options.dataDir).string());
    engine::PlayerPrefs::Use(engine::FilePrefsStore::Open(engine::FilePrefsStore::ResolvePath(options.prefsFile)));

    engine::LocalServicesOptions services;
    services.dataDir = engine::Application::persistentDataPath();
    // An option that was not given leaves the default from LocalServicesOptions in place.
    if (options.remoteConfigFile) services.remoteConfigFile = *options.remoteConfigFile;
    if (options.adsOutcome) services.adsOutcome = engine::ParseAdOutcome(*options.adsOutcome);
    engine::InstallLocalServices(services);
    engine::AudioSystem::Current().SetForcedMute(options.mute);
    // The pointer module must exist before the first frame; made here on
    // purpose, its first lookup finds it instead of reporting a creation.
    Corvane::Input::PointerInputModule::CreateSingletonInstance();
    Ambergrid::StartCommonLibrary();
    return true;
}

void BootGame(engine::Engine& engine) {
    // Registration comes first so that the load by name can find the boot scene.
    RegisterGameScenes(engine);
    engine::SceneManager::LoadScene(kBootScene);
}

int ValidateAssetsCommand(const AppOptions& options) {
    RegisterTypes();
    const std::filesystem::path root = AssetRoot(options);
    const bool valid = engine::ValidateAssets(root, std::cerr);
    if (valid) std::cout << "assets under " << root.string() << " are valid\n";
    // The exit code carries the result for scripts; problems go to stderr, and stdout gets a line
    // only on success.
    return valid ? kExitDone : kExitBadInput;
}
