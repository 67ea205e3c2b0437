/*
 * Checks how service settings are read, how ad outcome words are parsed, how the data directory is
 * chosen, and how the local services behave once installed. The config tests run a support World
 * whose log records warnings and errors, so a test can ask both what value came out and what was
 * reported. The directory test swaps environment variables through a scope guard that puts the old
 * values back. The install test goes end to end: it writes a remote file, installs the services,
 * sends two events, and reads them back from the event log on disk.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/data/AssetDatabase.h"
#include "platform/services/AdOutcome.h"
#include "platform/services/LocalServices.h"
#include "platform/services/ServicesConfig.h"
#include "platform/services/ServicesSystem.h"
#include "platform/services/SimulatedAdsPlatform.h"
#include "support/World.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

// The cast matters: passing a negative char to islower or isdigit is undefined behaviour. An empty
// string gives true, so callers check the size as well.
bool LowerAlnum(const std::string& s) {
    for (char c : s) {
        if (!std::islower(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

TEST(ServicesConfig, TheShippedFileHoldsTheKeyAndTheFiveTokens) {
    testing_support::World world;
    const engine::ServicesConfig config =
        engine::ServicesConfig::Load(fs::path(BILLFOLD_SOURCE_DIR) / "assets" / "config" / "services.json");
    // The World above must exist before Load runs, so that what the load reports lands in its log.
    // One warning or error is enough to fail, and the dump then shows which.
    EXPECT_EQ(world.log().Count(LogLevel::Warning) + world.log().Count(LogLevel::Error), 0) << world.log().Dump();
    EXPECT_EQ(config.mediationAppKey.size(), 9u);
    EXPECT_TRUE(LowerAlnum(config.mediationAppKey));
    ASSERT_EQ(config.attributionTokens.size(), 5u);
    // Milestones must come out in ascending order as 10, 20, 30, 40, 50; a gap or a different step
    // fails at the first entry that is off.
    int level = 10;
    for (const auto& [milestone, token] : config.attributionTokens) {
        EXPECT_EQ(milestone, level);
        EXPECT_EQ(token.size(), 6u);
        EXPECT_TRUE(LowerAlnum(token));
        level += 10;
    }
}

TEST(ServicesConfig, FaultsAreNamedAndLeaveDefaults) {
    testing_support::World world;
    // Each entry is wrong in its own way: a number for a string, a key that is not a number, a
    // token of the wrong length, an unknown word, a string for a number. The last field is good
    // and must survive its faulty neighbours.
    const auto config = engine::ServicesConfig::FromJson(nlohmann::json::parse(R"({
        "mediation": {"appKey": 12},
        "attribution": {"levelTokens": {"ten": "abcdef", "20": "short"}},
        "ads": {"outcome": "sometimes", "readyDelay": "soon", "fullscreenDuration": 3}
    })"), "services.json");
    EXPECT_TRUE(config.mediationAppKey.empty());
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "services.json: mediation.appKey: expected a string"));
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "attribution.levelTokens.ten"));
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "attribution.levelTokens.20: expected 6"));
    // "short" has 5 characters where 6 are expected. That earns a warning, but the entry stays in
    // the map under 20.
    EXPECT_EQ(config.attributionTokens.count(20), 1u) << "a token of the wrong form is still used";
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "ads.outcome"));
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "ads.readyDelay"));
    EXPECT_EQ(config.ads.outcome, engine::AdOutcome::Finish);
    // Compared with a default-constructed settings object, so changing the default delay does not
    // break this test.
    EXPECT_FLOAT_EQ(config.ads.readyDelay, engine::SimulatedAdsSettings{}.readyDelay);
    // The JSON holds the integer 3, which is accepted for a float field.
    EXPECT_FLOAT_EQ(config.ads.fullscreenDuration, 3.0f);

    // A file that cannot be read is reported as an error, not a warning, and still yields a usable
    // config with an empty key.
    const auto missing = engine::ServicesConfig::Load("/nonexistent/services.json");
    EXPECT_TRUE(missing.mediationAppKey.empty());
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "/nonexistent/services.json"));
}

TEST(AdOutcome, ParsesTheCommandLineWords) {
    EXPECT_EQ(engine::ParseAdOutcome("finish"), engine::AdOutcome::Finish);
    EXPECT_EQ(engine::ParseAdOutcome("skip"), engine::AdOutcome::Skip);
    EXPECT_EQ(engine::ParseAdOutcome("fail"), engine::AdOutcome::Fail);
    EXPECT_EQ(engine::ParseAdOutcome("none"), engine::AdOutcome::None);
    // Matching is case-sensitive, and an empty word is no outcome at all, which is different from
    // the word "none".
    EXPECT_EQ(engine::ParseAdOutcome("Finish"), std::nullopt);
    EXPECT_EQ(engine::ParseAdOutcome(""), std::nullopt);
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may not outlive a change to the environment. The name is kept as a bare pointer, so it must
    // outlive the guard; the callers pass literals. A null value unsets the variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        // An empty optional means the variable was not set before, so it is removed again. A
        // variable that was set but empty is restored as empty.
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(LocalServices, DataDirectoryRules) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
        // An explicit directory beats XDG_DATA_HOME and is used as given, without a "billfold"
        // folder added. An empty one, two lines down, counts as not given.
        EXPECT_EQ(engine::ResolveDataDirectory(std::string("/tmp/mine")), fs::path("/tmp/mine"));
        EXPECT_EQ(engine::ResolveDataDirectory(std::nullopt), fs::path("/xdg/billfold"));
        EXPECT_EQ(engine::ResolveDataDirectory(std::string()), fs::path("/xdg/billfold"));
    }
    {
        // A relative XDG_DATA_HOME is passed over and the path under HOME is used, just as when
        // the variable is unset.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        EXPECT_EQ(engine::ResolveDataDirectory(std::nullopt), fs::path("/home/player/.local/share/billfold"));
    }
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(engine::ResolveDataDirectory(std::nullopt), fs::path("/home/player/.local/share/billfold"));
}

TEST(LocalServices, InstallWritesEventsToTheDataFolderAndReadsTheRemoteFile) {
    // The process id keeps two test runs on one machine out of each other's folder. Leftovers
    // under the same name are removed before use.
    const fs::path dir = fs::temp_directory_path() / ("billfold-local-services-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // services are installed.
    std::ofstream(dir / "remote.json") << R"({"repeat_level": 9})";
    {
        testing_support::World world;
        engine::AssetDatabase::Current().SetRoot(fs::path(BILLFOLD_SOURCE_DIR) / "assets");
        engine::LocalServicesOptions options;
        options.dataDir = dir / "data";
        options.remoteConfigFile = dir / "remote.json";
        options.adsOutcome = engine::AdOutcome::Skip;
        engine::InstallLocalServices(options);

        engine::ServicesSystem& services = engine::ServicesSystem::Current();
        EXPECT_EQ(services.recorder(), nullptr);
        // The 9 comes from the file; the fallback 2 would show that it was not read.
        EXPECT_EQ(services.remoteConfig().GetInt("repeat_level", 2), 9);
        auto* ads = dynamic_cast<engine::SimulatedAdsPlatform*>(&services.ads());
        // Must stop the test here, since the pointer is used on the next line.
        ASSERT_NE(ads, nullptr);
        EXPECT_EQ(ads->settings().outcome, engine::AdOutcome::Skip);
        services.analytics().LevelStarted(3);
        services.attribution().TrackEvent("a3f9k2");
    }
    // Opened after the block above has ended the World. The log holds one JSON object per line in
    // the order of the calls, so the analytics event comes first and the attribution token second.
    std::ifstream in(engine::EventLogPath(dir / "data"));
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    auto first = nlohmann::json::parse(line);
    EXPECT_EQ(first["service"], "analytics");
    EXPECT_EQ(first["name"], "level_start");
    EXPECT_EQ(first["level"], 3);
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(nlohmann::json::parse(line)["params"]["token"], "a3f9k2");
    fs::remove_all(dir);
}

}  // namespace
