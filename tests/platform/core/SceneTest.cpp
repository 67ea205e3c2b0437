/*
 * Follows scene loads from request to replacement, and looks objects up by name, path, tag and
 * component. A load asked for through SceneManager is only pending until the next Step, which
 * removes the old scene's objects and builds the new one. Ref handles compare equal to null once
 * their object is destroyed, and that is how the tests tell survivors from the rest.
 */
#include <gtest/gtest.h>

#include "support/World.h"

using testing_support::World;

namespace {

class Marker : public Behaviour {
public:
    int awakes = 0;
    void Awake() override { ++awakes; }
};

TEST(SceneTest, PersistentObjectsSurviveLoadsAndOthersGo) {
    World world;
    int levelBuilds = 0;
    world.AddScene("Boot", [](Scene&) {
        GameObject* keeper = GameObject::Create("Keeper");
        keeper->AddComponent<Marker>();
        // Takes the keeper out of the scene's lifetime; BootOnly, made without this call, is the
        // contrast.
        Object::DontDestroyOnLoad(keeper);
        GameObject::Create("BootOnly");
    });
    world.AddScene("Main", [&](Scene& scene) {
        ++levelBuilds;
        EXPECT_EQ(scene.name(), "Main");
        GameObject::Create("Level");
    });
    std::vector<std::string> loaded;
    // Connected before the first load so that Boot is reported as well.
    ScopedConnection connection = SceneManager::sceneLoaded().Connect([&](Scene& s) { loaded.push_back(s.name()); });

    // The World helper finishes the load before it returns, so the objects can be looked up
    // without a Step.
    world.LoadScene("Boot");
    Ref<GameObject> keeper = GameObject::Find("Keeper");
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->GetComponent<Marker>()->awakes, 1);
    Ref<GameObject> bootOnly = GameObject::Find("BootOnly");

    // Build indices follow the order of AddScene: Boot is 0 and Main is 1.
    SceneManager::LoadScene(1);
    EXPECT_TRUE(SceneManager::isLoadPending());
    EXPECT_NE(GameObject::Find("BootOnly"), nullptr) << "the load waits for the end of the frame";
    world.Step();
    EXPECT_EQ(bootOnly, nullptr);
    EXPECT_NE(keeper, nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);

    Ref<GameObject> level = GameObject::Find("Level");
    SceneManager::LoadScene("Main");  // a reload builds the scene anew
    world.Step();
    EXPECT_EQ(level, nullptr);
    EXPECT_NE(GameObject::Find("Level"), nullptr);
    EXPECT_NE(keeper, nullptr);
    EXPECT_EQ(levelBuilds, 2);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Boot", "Main", "Main"}));
}

TEST(SceneTest, UnknownScenesAreLoggedAndIgnored) {
    World world;
    SceneManager::LoadScene("Nowhere");
    SceneManager::LoadScene(7);
    world.Step();
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "Scene 'Nowhere' couldn't be loaded"));
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "build index: 7"));
    // A failed request leaves the active scene as it was, here the one a fresh World starts with.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
}

TEST(SceneTest, FindingObjectsAndComponents) {
    World world;
    GameObject* a = world.Create("A");
    GameObject* b = world.Create("B", &a->transform());
    b->SetTag("Player");
    auto* m1 = a->AddComponent<Marker>();
    auto* m2 = b->AddComponent<Marker>();
    EXPECT_EQ(FindObjectOfType<Marker>(), m1);
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 2u);
    EXPECT_EQ(GameObject::Find("A/B"), b);
    EXPECT_EQ(GameObject::FindWithTag("Player"), b);
    // The search begins with the object itself, so A finds its own marker before B's; the parent
    // search below does the same from B.
    EXPECT_EQ(a->GetComponentInChildren<Marker>(), m1);
    EXPECT_EQ(b->GetComponentInParent<Marker>(), m2);
    b->SetActive(false);
    // Inactive objects are skipped unless true is passed, which brings the count back to 2.
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(GameObject::Find("B"), nullptr);
    EXPECT_EQ(a->GetComponentsInChildren<Marker>(true).size(), 2u);
}

}  // namespace
