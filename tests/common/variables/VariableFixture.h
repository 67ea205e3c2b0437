#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "common/variables/VariableTypes.h"
#include "platform/data/AssetDatabase.h"
#include "platform/prefs/FilePrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/TempDir.h"
#include "support/World.h"

namespace variabletest {

// An asset root of its own with Resources/Variables/**, and a preference file
// that outlives the engine, so a test can restart the game.
class VariableFixture : public ::testing::Test {
protected:
    VariableFixture() { std::filesystem::create_directories(root_ / "Resources" / "Variables"); }
    // The engine goes first: it may save into the folder as it shuts down.
    ~VariableFixture() override { world_.reset(); }

    // Writes Resources/Variables/<path>.json.
    void Asset(const std::string& path, nlohmann::json document) {
        const auto file = root_ / "Resources" / "Variables" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << document.dump(2);
    }

    // A fresh engine on the same assets and preference file (nothing loaded yet).
    testing_support::World& Start() {
        world_.reset();
        world_ = std::make_unique<testing_support::World>();
        // As the boot does: the asset loader must know the variable types.
        Ambergrid::Variables::RegisterVariableTypes();
        engine::AssetDatabase::Current().SetRoot(root_);
        engine::PlayerPrefs::Use(engine::FilePrefsStore::Open(prefsFile()));
        return *world_;
    }

    testing_support::World& world() { return *world_; }
    std::filesystem::path prefsFile() const { return root_ / "prefs.json"; }
    const std::filesystem::path& assetRoot() const { return root_; }

private:
    testing_support::TempDir dir_;
    const std::filesystem::path& root_ = dir_.path();
    std::unique_ptr<testing_support::World> world_;
};

}  // namespace variabletest
