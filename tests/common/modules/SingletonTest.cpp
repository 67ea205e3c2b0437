/*
 * Compares the kinds of singleton by what happens on a first read, on a duplicate, after a destroy
 * and across scene loads. Modules and behaviours keep a cached instance, the uncached lookup
 * searches without touching that cache, and the plain Singleton searches on every read. Destroyed
 * objects are checked after a world step, which completes the removal. Registrations belong to the
 * engine, so the fixture's new world gives each test a clean start.
 */
#include <gtest/gtest.h>

#include "common/conditionals/ConditionalsModule.h"
#include "common/modules/Module.h"
#include "common/modules/Singleton.h"
#include "common/modules/SingletonBehaviour.h"
#include "support/World.h"

using engine::LogLevel;

namespace moduletest {

class CountingModule : public Ambergrid::Modules::Module<CountingModule> {
public:
    int enables = 0, disables = 0, updates = 0, lateUpdates = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
};

class Manager : public Ambergrid::Singletons::SingletonBehaviour<Manager> {
public:
    bool setUp = false;
    // SetupInstance registers this object as the instance. A false result means it must not go on,
    // so setUp tells whether the object got past that point.
    void Awake() override {
        if (!SetupInstance(false)) return;
        setUp = true;
    }
};

// It never calls SetupInstance, so it can enter the cache only when a read searches for it.
class NeverSetUp : public Ambergrid::Singletons::SingletonBehaviour<NeverSetUp> {};

class SceneManagerish : public Singleton<SceneManagerish> {};

}  // namespace moduletest

namespace {

using moduletest::CountingModule;
using moduletest::Manager;
using moduletest::SceneManagerish;

class SingletonTest : public ::testing::Test {
protected:
    testing_support::World world;
};

TEST_F(SingletonTest, ASecondModuleInTheSceneDestroysItself) {
    CountingModule* first = nullptr;
    CountingModule* second = nullptr;
    world.Build([&] {
        first = world.CreateWith<CountingModule>("first");
        second = world.CreateWith<CountingModule>("second");
    });
    // The Ref turns null once the object is destroyed, whereas the raw pointer in second would
    // dangle after the step.
    engine::Ref<engine::GameObject> secondObject(&second->gameObject());

    EXPECT_EQ(
        world.log().Count(
            LogLevel::Info,
            "An instance of type moduletest::CountingModule already exists. Destroying duplicate."),
        1);
    world.Step();
    EXPECT_EQ(secondObject, nullptr);
    EXPECT_EQ(CountingModule::Instance(), first);
    EXPECT_EQ(first->gameObject().scene(), &world.engine().persistentScene());
}

TEST_F(SingletonTest, AModuleIsDrivenByTheEngineAndOutlivesSceneLoads) {
    // The callback builds the scene's content when it is loaded, so loading Level brings a second
    // module into a world that already has one.
    world.AddScene("Level", [](engine::Scene&) {
        engine::GameObject::Create("level")->AddComponent<CountingModule>();
    });
    CountingModule* module = world.CreateWith<CountingModule>("module");
    world.Step(3);
    EXPECT_EQ(module->enables, 1);
    EXPECT_EQ(module->updates, 3);
    EXPECT_EQ(module->lateUpdates, 3);

    // Clearing the log limits the later count to the duplicate that arrives with the scene.
    world.log().Clear();
    world.LoadScene("Level");
    world.Step();
    // The module that came with the scene found the first one and left.
    EXPECT_EQ(CountingModule::Instance(), module);
    EXPECT_EQ(engine::FindObjectsOfType<CountingModule>().size(), 1u);
    EXPECT_EQ(world.log().CountContaining(LogLevel::Info, "Destroying duplicate."), 1);
    // Together with the single enable above, this shows that the surviving module was not switched
    // off and on again by the scene load.
    EXPECT_EQ(module->disables, 0);
}

TEST_F(SingletonTest, TheFirstReadCreatesAPersistentNamedInstance) {
    // HasInstance only asks. Were it to create the module, the creation message counted below
    // would come from here and not from the first Instance call.
    EXPECT_FALSE(Ambergrid::Modules::ConditionalsModule::HasInstance());

    auto* module = Ambergrid::Modules::ConditionalsModule::Instance();

    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->gameObject().name(), "ConditionalsModule_Instance");
    EXPECT_EQ(
        world.log().Count(
            LogLevel::Info,
            "Instance of type Ambergrid::Modules::ConditionalsModule does not exist, creating new"),
        1);
    world.AddScene("Other", [](engine::Scene&) {});
    world.LoadScene("Other");
    EXPECT_EQ(engine::GameObject::Find("ConditionalsModule_Instance"), &module->gameObject());
    EXPECT_EQ(Ambergrid::Modules::ConditionalsModule::Instance(), module);
    // The count is still one after the scene load, so the later reads returned the kept object and
    // didn't create another.
    EXPECT_EQ(world.log().CountContaining(LogLevel::Info, "does not exist"), 1);
}

TEST_F(SingletonTest, TheCacheIsNeverSearchedAgainButANewInstanceRegistersItself) {
    EXPECT_FALSE(moduletest::NeverSetUp::HasInstance());
    EXPECT_EQ(engine::FindObjectOfType<moduletest::NeverSetUp>(), nullptr);

    auto* found = world.CreateWith<moduletest::NeverSetUp>("found");
    // The first read searches the scene and caches what it finds. The HasInstance call above
    // didn't use up that search, or this object would be missed.
    EXPECT_EQ(moduletest::NeverSetUp::Instance(), found);
    engine::Object::Destroy(&found->gameObject());
    world.Step();
    world.CreateWith<moduletest::NeverSetUp>("unsearched");
    // The cached object is destroyed and the one search is spent, so the result is null although
    // "unsearched" is present in the scene.
    EXPECT_EQ(moduletest::NeverSetUp::Instance(), nullptr);
    EXPECT_FALSE(moduletest::NeverSetUp::HasInstance());

    Manager* first = world.CreateWith<Manager>("first");
    EXPECT_TRUE(first->setUp);
    EXPECT_EQ(Manager::Instance(), first);
    engine::Object::Destroy(&first->gameObject());
    world.Step();
    EXPECT_EQ(Manager::Instance(), nullptr);
    // Manager registers itself in Awake, so it takes over the empty place without any search. This
    // is the difference from NeverSetUp above.
    Manager* next = world.CreateWith<Manager>("next");
    EXPECT_TRUE(next->setUp);
    EXPECT_EQ(Manager::Instance(), next);
}

TEST_F(SingletonTest, TheUncachedLookupMakesAFullyNamedObjectAndLeavesTheCacheAlone) {
    auto* found =
        Ambergrid::Singletons::SingletonBehaviourLookup::GetInstance<moduletest::NeverSetUp>();
    ASSERT_NE(found, nullptr);
    // This name keeps the namespace, unlike the short "ConditionalsModule_Instance" that a
    // module's own Instance gives.
    EXPECT_EQ(found->gameObject().name(), "moduletest::NeverSetUp_Instance");
    EXPECT_FALSE(moduletest::NeverSetUp::HasInstance());
    // The cache is still empty, so the second call returns the same object by finding it in the
    // scene.
    EXPECT_EQ(
        Ambergrid::Singletons::SingletonBehaviourLookup::GetInstance<moduletest::NeverSetUp>(),
        found);
}

TEST_F(SingletonTest, TheGamesSingletonIsSearchedOnEveryReadAndGoneAfterADestroy) {
    SceneManagerish* hidden = world.CreateWith<SceneManagerish>("hidden");
    hidden->gameObject().SetActive(false);

    // The search passes over inactive objects, so hidden isn't found and a new object with the
    // default name is made.
    SceneManagerish* made = SceneManagerish::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, hidden);
    EXPECT_EQ(made->gameObject().name(), "GameObject");
    EXPECT_EQ(SceneManagerish::Instance(), made);

    engine::Object::Destroy(&made->gameObject());
    world.Step();
    // Counted after the step, when the destroyed object is already gone. An equal count below then
    // proves that the read created nothing.
    const auto before = world.engine().objects().size();
    EXPECT_EQ(SceneManagerish::Instance(), nullptr);
    EXPECT_EQ(world.engine().objects().size(), before);

    // Even an existing instance is not found until a new one's Awake has run.
    hidden->gameObject().SetActive(true);
    EXPECT_EQ(SceneManagerish::Instance(), nullptr);
    SceneManagerish* fresh = world.CreateWith<SceneManagerish>("fresh");
    EXPECT_EQ(SceneManagerish::Instance(), hidden);  // the first active one in the scene
    EXPECT_NE(fresh, nullptr);
}

}  // namespace

// Singleton registrations belong to their engine: a second engine that comes
// and goes (as a test's own world inside a fixture's) leaves the first's alone.
TEST_F(SingletonTest, ASecondEngineKeepsItsOwnInstancesAndLeavesTheFirstOnesStanding) {
    Manager* manager = world.CreateWith<Manager>("manager");
    auto* scene = world.CreateWith<SceneManagerish>("scene");
    ASSERT_EQ(Manager::Instance(), manager);
    ASSERT_EQ(SceneManagerish::Instance(), scene);
    {
        // While this world exists its engine is the current one, so the static calls in this block
        // use its registrations. Leaving the block destroys it and makes the first engine current
        // again.
        testing_support::World second;
        EXPECT_FALSE(Manager::HasInstance());
        Manager* other = second.CreateWith<Manager>("other");
        EXPECT_EQ(Manager::Instance(), other);
        auto* otherScene = second.CreateWith<SceneManagerish>("otherScene");
        EXPECT_EQ(SceneManagerish::Instance(), otherScene);
        second.Step();
    }
    // The second engine's objects were destroyed with it; ours were not.
    EXPECT_EQ(Manager::Instance(), manager);
    EXPECT_EQ(SceneManagerish::Instance(), scene);
    EXPECT_TRUE(manager->setUp);
}
