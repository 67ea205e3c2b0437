/*
 * Gives each service test a private world with its own asset folder, remote-config table and event
 * recorder. The constructor writes the asset files, creates the world, points the asset database
 * at the folder and then installs the remote table; the destructor takes down the world before the
 * folder. Tests derive from it, choose their ads or remote values first, create the components,
 * step the world and read the results back through recorder() and the world's log.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "common/variables/IntVariable.h"
#include "platform/data/AssetDatabase.h"
#include "platform/services/EventRecorder.h"
#include "platform/services/RemoteConfigTable.h"
#include "platform/services/ServicesSystem.h"
#include "platform/services/SimulatedAdsPlatform.h"
#include "services/LevelCounter.h"
#include "support/World.h"

namespace servicestest {

// A world on an asset root of its own: the shipped services configuration and
// the level counter asset, remote values in a table the test edits, and every
// service event in the in-memory recorder.
class ServicesFixture : public ::testing::Test {
protected:
    explicit ServicesFixture(float frameStep = 1.0f / 60.0f) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The suite, test name and process id keep tests that run in parallel out of each other's
        // files. Names of parameterised tests contain slashes and so become nested folders, which
        // create_directories makes as needed.
        root_ = std::filesystem::temp_directory_path() /
                ("billfold-services-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                 std::to_string(::getpid()));
        // Clears what an interrupted run may have left; copy_file below would throw if its target
        // already existed.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Resources" / "Variables");
        std::filesystem::create_directories(root_ / "config");
        std::filesystem::copy_file(std::filesystem::path(BILLFOLD_SOURCE_DIR) / "assets" / "config" / "services.json",
                                   root_ / "config" / "services.json");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the world is created.
        std::ofstream(root_ / "Resources" / "Variables" / "Level.json")
            << nlohmann::json{{"type", "IntVariable"}, {"name", "Level"}, {"editorValue", 1}}.dump();
        world_ = std::make_unique<testing_support::World>(1, frameStep);
        engine::AssetDatabase::Current().SetRoot(root_);
        // Shared with the services, so an edit through remote() is seen by the next read in the
        // game code.
        remote_ = std::make_shared<engine::RemoteConfigTable>();
        services().UseRemoteConfig(remote_);
    }
    ~ServicesFixture() override {
        // Done by hand because members are destroyed only after this body, when the world's asset
        // folder would already be gone.
        world_.reset();
        std::filesystem::remove_all(root_);
    }

    // The simulated ads with these settings (before anything reaches the ads).
    engine::SimulatedAdsPlatform& UseAds(const engine::SimulatedAdsSettings& settings) {
        auto ads = std::make_shared<engine::SimulatedAdsPlatform>(settings, services().sharedEvents());
        services().UseAds(ads);
        return *ads;
    }

    void SetLevel(int level) { LevelCounter::Variable()->SetValue(level); }

    // Writes Resources/<path>.json under this test's asset root.
    void WriteAsset(const std::string& path, const nlohmann::json& document) {
        const auto file = root_ / "Resources" / (path + ".json");
        // The path may name subfolders, such as "Variables/Level", that do not exist yet.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << document.dump();
    }

    // The custom analytics events of this name, in order.
    std::vector<const engine::EventRecord*> Sent(std::string_view name) const {
        return recorder().Named("analytics", name);
    }
    std::vector<int> SentLevels(std::string_view name) const {
        std::vector<int> levels;
        // An event without a level appears as -999 instead of being skipped, so the result keeps
        // one entry per event and a missing level fails the comparison.
        for (const auto* r : Sent(name)) levels.push_back(r->level.value_or(-999));
        return levels;
    }

    testing_support::World& world() { return *world_; }
    engine::ServicesSystem& services() const { return engine::ServicesSystem::Current(); }
    engine::EventRecorder& recorder() const { return *services().recorder(); }
    engine::RemoteConfigTable& remote() { return *remote_; }

private:
    std::filesystem::path root_;
    std::unique_ptr<testing_support::World> world_;
    std::shared_ptr<engine::RemoteConfigTable> remote_;
};

}  // namespace servicestest
