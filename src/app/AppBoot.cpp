#include "app/AppBoot.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/AssetPath.h"
#include "platform/data/AssetValidator.h"
#include "platform/prefs/FilePrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"

#ifndef BILLFOLD_SHARE_DIR
#define BILLFOLD_SHARE_DIR "/usr/local/share/billfold"
#endif

namespace {

std::filesystem::path AssetRoot(const AppOptions& options) {
    return engine::ResolveAssetRoot(options.assetsDir, BILLFOLD_SHARE_DIR "/assets");
}

std::filesystem::path DataDir(const AppOptions& options) {
    if (options.dataDir) return *options.dataDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "billfold";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local/share/billfold";
    }
    return std::filesystem::current_path() / "billfold-data";
}

}  // namespace

bool ConfigureEngine(engine::Engine& engine, const AppOptions& options) {
    (void)engine;
    const std::filesystem::path root = AssetRoot(options);
    if (!engine::ValidateAssets(root, std::cerr)) {
        std::cerr << "billfold: the assets under " << root.string() << " are not valid; not starting\n";
        return false;
    }
    engine::AssetDatabase::Current().SetRoot(root);
    engine::Application::SetPersistentDataPath(DataDir(options).string());
    engine::PlayerPrefs::Use(engine::FilePrefsStore::Open(engine::FilePrefsStore::ResolvePath(options.prefsFile)));
    return true;
}

int ValidateAssetsCommand(const AppOptions& options) {
    const std::filesystem::path root = AssetRoot(options);
    const bool valid = engine::ValidateAssets(root, std::cerr);
    if (valid) std::cout << "assets under " << root.string() << " are valid\n";
    return valid ? EXIT_SUCCESS : EXIT_FAILURE;
}
