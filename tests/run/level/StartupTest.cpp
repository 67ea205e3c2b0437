/*
 * Drives the initializer through a first launch, a duplicate in a later build and a scene load,
 * and checks what reaches the prefs store at each stage. Variable assets and the saved level are
 * written before anything loads them, so that the initializer meets the state of a returning
 * player.
 */
#include <gtest/gtest.h>

#include "run/RunFixture.h"
#include "common/variables/Variable.h"
#include "platform/prefs/PlayerPrefs.h"
#include "run/level/CSInitializer.h"

using runtest::RunFixture;

namespace {

class StartupTest : public RunFixture {};

TEST_F(StartupTest, InitializerSetsUpOncePerLaunchAndSavesAfterEverySceneLoad) {
    WriteAsset("Variables/Coins", {{"type", "IntVariable"}, {"name", "Coins"}, {"bindToPrefs", true}, {"editorValue", 0}});
    WriteAsset("Variables/SessionFirstLevel", {{"type", "IntVariable"}, {"name", "SessionFirstLevel"}});
    // A returning player: the bound level counter was saved at 7.
    WriteAsset("Variables/Level", {{"type", "IntVariable"}, {"name", "Level"}, {"bindToPrefs", true}, {"editorValue", 1}});
    // The stored 7 differs from the asset's editorValue of 1, so a session that begins at 7 must
    // have read the saved value.
    engine::PlayerPrefs::SetString("Variable_" + std::to_string(Ambergrid::Variables::Variable::NameToHash("Level")), "7");
    auto* first = engine::Resources::Load<Ambergrid::Variables::IntVariable>("Variables/SessionFirstLevel");
    ASSERT_NE(first, nullptr);
    CSInitializer* init = nullptr;
    world().Build([&] {
        init = world().CreateWith<CSInitializer>("Initializer");
        init->sessionFirstLevel = first;
    });
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    // The session begins at the level counter (the stored "Level" is never written).
    EXPECT_EQ(first->Value(), 7);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Level"));

    // A second initializer from a later scene goes away.
    CSInitializer* duplicate = nullptr;
    world().Build([&] { duplicate = world().CreateWith<CSInitializer>("Initializer"); });
    // The Ref is taken while the duplicate is still alive; it compares equal to null after the
    // destruction, when the raw pointer would dangle.
    const Ref<GameObject> duplicateObject(&duplicate->gameObject());
    world().Step(1);
    EXPECT_EQ(duplicateObject, nullptr);
    EXPECT_EQ(CSInitializer::Instance(), init);

    auto* coins = Ambergrid::Variables::Variable::Get<Ambergrid::Variables::IntVariable>("Coins");
    ASSERT_NE(coins, nullptr);
    coins->SetValue(12);
    const std::string key = coins->PrefsKey();
    // SetValue alone leaves the store untouched, so the "12" found later comes from the scene
    // load.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(key));
    world().AddScene("Next", [](engine::Scene&) {});
    world().LoadScene("Next");
    EXPECT_EQ(engine::PlayerPrefs::GetString(key), "12");
    EXPECT_NE(CSInitializer::Instance(), nullptr);  // it survived the load
}

}  // namespace
