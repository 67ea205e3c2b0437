/*
 * Loads JSON assets through Resources and AssetDatabase and checks order, sharing, lifetime, error
 * reports and path limits. Each test makes a World, whose engine brings its own empty database,
 * and calls SetRoot before the first load. Resources paths start below the Resources folder, while
 * AssetDatabase paths start at the root. The root is either the checked-in fixture folder or a
 * TempDir filled by the test. The last test needs no World, as it only resolves where the root is.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TestTypes.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/AssetPath.h"
#include "platform/data/Resources.h"
#include "platform/data/Sprite.h"
#include "support/TempDir.h"
#include "support/World.h"

namespace datatest {
namespace {

using engine::AssetDatabase;
using engine::LogLevel;
using engine::Resources;
using testing_support::TempDir;
using testing_support::World;

// Keeps the order of the input, so comparing the result checks sorting as well as content.
std::vector<std::string> Names(const std::vector<engine::DataAsset*>& assets) {
    std::vector<std::string> names;
    for (const auto* asset : assets) names.push_back(asset->name());
    return names;
}

class AssetDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        // The call log outlives a single test, so entries from an earlier one would upset the
        // exact comparisons.
        Calls().clear();
    }
};

TEST_F(AssetDatabaseTest, LoadAllIsSortedByPathAndTheSameOnEveryRun) {
    // Byte order of the whole path: "Shop-Sale" ('-') before "Shop/" ('/'),
    // capitals before lower case; notes.txt is not an asset.
    const std::vector<std::string> expected = {"Alpha", "SaleCount", "ActiveMoneyIndex",
                                               "Price", "Zeta",      "level"};
    // A fresh World per run makes the files load again, so the order cannot come from an earlier
    // listing.
    for (int run = 0; run < 3; ++run) {
        World world;
        AssetDatabase::Current().SetRoot(Fixture("assets"));
        EXPECT_EQ(Names(Resources::LoadAll("Variables")), expected);
        const auto ints = Resources::LoadAll<IntNumber>("Variables");
        // Six assets match the folder but only five are IntNumber; the typed overload drops the
        // other and keeps the order of the rest.
        ASSERT_EQ(ints.size(), 5u);
        EXPECT_EQ(ints[2]->name(), "ActiveMoneyIndex");
        EXPECT_EQ(ints[2]->value, 3);
        EXPECT_TRUE(ints[2]->bound);
        EXPECT_EQ(Names(Resources::LoadAll("Variables/Shop")),
                  (std::vector<std::string>{"ActiveMoneyIndex", "Price"}));
        // A folder that does not exist gives an empty list, and the check below shows that it logs
        // no error.
        EXPECT_TRUE(Resources::LoadAll("NoSuchFolder").empty());
        EXPECT_EQ(world.log().Count(LogLevel::Error), 0) << world.log().Dump();
    }
}

TEST_F(AssetDatabaseTest, ListingOrderDoesNotDependOnCreationOrder) {
    TempDir dir;
    // Created in reverse order, so a directory walk alone would not sort them.
    for (const char* name : {"c", "b", "a", "B", "A"}) {
        dir.Write(std::string("Resources/V/") + name + ".json",
                  std::string(R"({"type": "IntNumber", "name": ")") + name + R"("})");
    }
    World world;
    AssetDatabase::Current().SetRoot(dir.path());
    // Capitals come first because their byte values are lower: 'A' is 65 and 'a' is 97.
    EXPECT_EQ(Names(Resources::LoadAll("V")), (std::vector<std::string>{"A", "B", "a", "b", "c"}));
}

TEST_F(AssetDatabaseTest, LoadResolvesReferencesToSharedInstancesIncludingCycles) {
    World world;
    AssetDatabase::Current().SetRoot(Fixture("assets"));
    auto* main = Resources::Load<Catalogue>("Shop/Main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->name(), "Main");
    // The stored path is the full one from the root, with the folder and extension that the caller
    // left out.
    EXPECT_EQ(main->assetPath(), "Resources/Shop/Main.json");
    EXPECT_EQ(main->door, DoorKind::Multiply);
    ASSERT_EQ(main->offers.size(), 2u);
    EXPECT_EQ(main->offers[1].label, "Diamond");
    // Pointers are compared, not values: a reference and a direct load of the same path must give
    // one shared object.
    EXPECT_EQ(main->counter, Resources::Load<IntNumber>("Numbers/Ten"));
    ASSERT_EQ(main->counters.size(), 2u);
    EXPECT_EQ(main->counters[0], main->counter);
    EXPECT_EQ(main->counters[1], Resources::Load<IntNumber>("Variables/level"));
    ASSERT_NE(main->next, nullptr);
    // Main refers to an asset that refers back to Main. The second reference must reach the object
    // already being loaded; building a new one for each reference would never end.
    EXPECT_EQ(main->next->next, main);
    // Fields are read before OnEnable runs.
    EXPECT_EQ(main->countAtEnable, 4);
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0) << world.log().Dump();
}

TEST_F(AssetDatabaseTest, OnDisableRunsAtShutdownInReverseOrderOfEnabling) {
    {
        World world;
        AssetDatabase::Current().SetRoot(Fixture("assets"));
        Resources::Load("Numbers/Ten");
        Resources::Load("Numbers/Half");
        auto* made = engine::CreateInstance<IntNumber>();
        EXPECT_EQ(made->name(), "");
        EXPECT_EQ(made->assetPath(), "");
        // CreateInstance makes an asset without a path, so only the two files count. It still gets
        // OnEnable, and OnDisable at shutdown like the others.
        EXPECT_EQ(AssetDatabase::Current().loadedCount(), 2u);  // not in the path table
        EXPECT_EQ(Calls(),
                  (std::vector<std::string>{"OnEnable Ten", "OnEnable Half", "OnEnable "}));
        // Leaves only the shutdown calls for the last comparison.
        Calls().clear();
    }
    EXPECT_EQ(Calls(), (std::vector<std::string>{"OnDisable ", "OnDisable Half", "OnDisable Ten"}));
}

TEST_F(AssetDatabaseTest, EachEngineStartsWithAnEmptyDatabase) {
    IntNumber* first = nullptr;
    {
        World world;
        AssetDatabase::Current().SetRoot(Fixture("assets"));
        first = Resources::Load<IntNumber>("Numbers/Ten");
        // Changes the object in memory only. The second engine must read 10 from the file again,
        // and first must not be used once this block has ended.
        first->value = 99;
    }
    World world;
    AssetDatabase::Current().SetRoot(Fixture("assets"));
    EXPECT_EQ(AssetDatabase::Current().loadedCount(), 0u);
    EXPECT_EQ(Resources::Load<IntNumber>("Numbers/Ten")->value, 10);
}

TEST_F(AssetDatabaseTest, MissingWrongTypeAndBrokenAssets) {
    TempDir dir;
    dir.Write("Resources/Good.json", R"({"type": "IntNumber", "name": "Good", "value": 1})");
    // The value has the wrong type while bound is fine, so one bad field can be told apart from a
    // bad file.
    dir.Write("Resources/Partly.json", R"({"type": "IntNumber", "value": "two", "bound": true})");
    dir.Write("Resources/Truncated.json", R"({"type": "IntNumber", "val)");
    dir.Write("Resources/Untyped.json", R"({"name": "x"})");
    dir.Write("Resources/Unknown.json", R"({"type": "Banana"})");
    dir.Write("Resources/Abstract.json", R"({"type": "NumberAsset"})");
    World world;
    AssetDatabase::Current().SetRoot(dir.path());
    const std::string root = dir.path().string();

    EXPECT_EQ(Resources::Load("Nothing/Here"), nullptr);
    EXPECT_EQ(world.log().lines().size(), 0u);  // a miss is not an error

    // Asking for the wrong type gives null and a warning, but the asset itself stays usable, as
    // the next load with the right type shows.
    EXPECT_EQ(Resources::Load<FloatNumber>("Good"), nullptr);
    EXPECT_TRUE(
        world.log().Contains(LogLevel::Warning, "the asset is a IntNumber, not a FloatNumber"));
    EXPECT_NE(Resources::Load<IntNumber>("Good"), nullptr);

    // A field problem is logged; the asset still loads with its other fields,
    // and is named after its file when it has no name.
    auto* partly = Resources::Load<IntNumber>("Partly");
    ASSERT_NE(partly, nullptr);
    EXPECT_EQ(partly->name(), "Partly");
    EXPECT_TRUE(partly->bound);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error,
                                     root + "/Resources/Partly.json: value: expected an integer"));

    // Each message is the part that follows the temporary root, whose name differs between runs.
    // It runs from the file through the field to the reason.
    struct Broken {
        const char* path;
        const char* message;
    } broken[] = {
        {"Truncated", "/Resources/Truncated.json: (file): not valid JSON: parse error"},
        {"Untyped", "/Resources/Untyped.json: type: missing"},
        {"Unknown", "/Resources/Unknown.json: type: unknown type \"Banana\""},
        {"Abstract", "/Resources/Abstract.json: type: \"NumberAsset\" is abstract"},
    };
    for (const auto& row : broken) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(Resources::Load(row.path), nullptr);
        EXPECT_EQ(world.log().CountContaining(LogLevel::Error, root + row.message), 1)
            << world.log().Dump();
        EXPECT_EQ(Resources::Load(row.path), nullptr);  // reported once only
        // The count is still 1 after the second load, so the failure is remembered and not logged
        // again.
        EXPECT_EQ(world.log().CountContaining(LogLevel::Error, root + row.message), 1);
    }
    // Broken files are left out of LoadAll, which goes on with the rest.
    EXPECT_EQ(Names(Resources::LoadAll("")), (std::vector<std::string>{"Good", "Partly"}));
}

TEST_F(AssetDatabaseTest, PathsThatLeaveTheRootAreRefused) {
    TempDir outside;
    // A valid asset, so a null result below can only mean that its path was refused, not that the
    // file was bad.
    outside.Write("secret.json", R"({"type": "IntNumber", "name": "secret"})");
    TempDir dir;
    dir.Write("Resources/Inside.json", R"({"type": "IntNumber", "name": "Inside"})");
    // The link's own path lies inside the root, and only resolving it shows that the target is
    // elsewhere. The next link does the same for a single file.
    std::filesystem::create_directory_symlink(outside.path(), dir / "Resources/Linked");
    std::filesystem::create_symlink(outside / "secret.json", dir / "Resources/Alias.json");
    World world;
    AssetDatabase::Current().SetRoot(dir.path());

    struct Refused {
        const char* path;
        const char* message;
    } refused[] = {
        {"../secret", "../secret: (path): asset path \"../secret\" leaves the asset root"},
        {"Resources/../../secret", "leaves the asset root"},
        {"/etc/passwd", "/etc/passwd: (path): asset path \"/etc/passwd\" is absolute"},
        {"Resources\\Inside", "uses '\\'; separate folders with '/'"},
        {"Resources/Linked/secret",
         "/Resources/Linked/secret.json: (path): asset path \"Resources/Linked/secret.json\" "
         "leaves the asset root (it resolves to "},
        {"Resources/Alias",
         "/Resources/Alias.json: (path): asset path \"Resources/Alias.json\" leaves the asset "
         "root"},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.path);
        // Cleared for each row, so the count of one below belongs to this path alone.
        world.log().Clear();
        EXPECT_EQ(AssetDatabase::Current().Load(row.path), nullptr);
        EXPECT_EQ(world.log().Count(LogLevel::Error), 1) << world.log().Dump();
        EXPECT_TRUE(world.log().Contains(LogLevel::Error, row.message)) << world.log().Dump();
    }
    // Two levels up are needed here, because the path starts inside Resources.
    EXPECT_EQ(Resources::Load("../../secret"), nullptr);
    EXPECT_TRUE(Resources::LoadAll("../..").empty());
    // The symlinked folder is not walked and the linked file is left out.
    EXPECT_EQ(Names(Resources::LoadAll("")), (std::vector<std::string>{"Inside"}));
    // A path that stays inside after normalising is fine.
    EXPECT_NE(AssetDatabase::Current().Load("Resources/./Inside"), nullptr);
}

TEST_F(AssetDatabaseTest, RootCannotChangeOnceAssetsAreOut) {
    World world;
    AssetDatabase::Current().SetRoot(Fixture("assets"));
    ASSERT_NE(Resources::Load("Numbers/Ten"), nullptr);
    // Assets already handed out came from the old root, so a different one is refused with an
    // exception. Setting the same root again is allowed.
    EXPECT_THROW(AssetDatabase::Current().SetRoot("/tmp"), std::logic_error);
    EXPECT_NO_THROW(AssetDatabase::Current().SetRoot(Fixture("assets")));
}

TEST_F(AssetDatabaseTest, SpritesAndTexturesLoadAsRecords) {
    TempDir dir;
    dir.Write(
        "Resources/UI/Paper.json",
        R"({"type": "Texture2D", "name": "Paper", "width": 32, "height": 16, "pattern": "checker"})");
    // The sprite names its texture by path from the root, without the extension.
    dir.Write("Resources/UI/Coin.json",
              R"({"type": "Sprite", "name": "Coin", "texture": "Resources/UI/Paper",
              "size": [48, 48], "color": "#FFD700", "pixelsPerUnit": 48})");
    World world;
    AssetDatabase::Current().SetRoot(dir.path());
    auto* coin = Resources::Load<engine::Sprite>("UI/Coin");
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(coin->texture, nullptr);
    EXPECT_EQ(coin->texture->pattern, "checker");
    EXPECT_EQ(coin->texture->width, 32);
    // A colour written with six digits gets full alpha, FF.
    EXPECT_EQ(coin->color.ToHex(), "#FFD700FF");
    // 48 pixels at 48 pixels per unit make one world unit on each side.
    EXPECT_EQ(coin->worldSize(), Vector2(1.0f, 1.0f));
    // Create builds a sprite in code, with no file behind it.
    auto* made = engine::Sprite::Create("Dot", {8, 8}, Color::red(), "circle");
    EXPECT_EQ(made->name(), "Dot");
    EXPECT_EQ(made->pattern, "circle");
}

TEST(AssetRootTest, CommandLineThenEnvironmentThenInstalledThenNextToTheBinary) {
    TempDir installed;
    const char* previous = std::getenv("BILLFOLD_ASSETS");
    // Copied into a string because the pointer from getenv may no longer be valid once setenv has
    // run.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("BILLFOLD_ASSETS", "/from/env", 1);
    // The variable is set and the installed folder exists, so the command line has to win against
    // both. The checks below take away one source at a time.
    EXPECT_EQ(engine::ResolveAssetRoot(std::string("/from/cli"), installed.path()), "/from/cli");
    EXPECT_EQ(engine::ResolveAssetRoot(std::nullopt, installed.path()), "/from/env");
    unsetenv("BILLFOLD_ASSETS");
    EXPECT_EQ(engine::ResolveAssetRoot(std::nullopt, installed.path()), installed.path());
    // The installed folder counts only if it exists; with a missing one the search falls through
    // to the folder beside the executable.
    EXPECT_EQ(engine::ResolveAssetRoot(std::nullopt, installed / "missing"),
              engine::ExecutableDirectory() / "assets");
    // Puts the variable back for later tests. If it was not set before, unsetenv above has already
    // restored that state.
    if (previous != nullptr) setenv("BILLFOLD_ASSETS", saved.c_str(), 1);
}

}  // namespace
}  // namespace datatest
