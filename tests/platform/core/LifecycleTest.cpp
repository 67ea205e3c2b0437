/*
 * Drives a World frame by frame and checks which engine callbacks ran, and in what order. Recorder
 * behaviours append "label:Callback" to one shared list, which the tests compare with an expected
 * sequence after creating, activating, enabling or stepping. The fixture empties that list before
 * a test, and some tests empty it again so that only the last frame counts. Time scaling, fixed
 * steps, exception logging and engine systems added in the middle of a phase are covered by
 * counters, the log and the Time values instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/World.h"

using testing_support::World;

namespace {

// Global because callbacks have no route back to the test that created them. Entries stay until
// someone clears the list, so a test that cares about one frame clears it just before stepping.
std::vector<std::string> g_calls;

// Records its callbacks as "name:Callback".
class Recorder : public Behaviour {
public:
    std::string label = "r";
    void Awake() override { g_calls.push_back(label + ":Awake"); }
    void OnEnable() override { g_calls.push_back(label + ":OnEnable"); }
    void Start() override { g_calls.push_back(label + ":Start"); }
    void Update() override { g_calls.push_back(label + ":Update"); }
    void LateUpdate() override { g_calls.push_back(label + ":LateUpdate"); }
    void OnDisable() override { g_calls.push_back(label + ":OnDisable"); }
    void OnDestroy() override { g_calls.push_back(label + ":OnDestroy"); }
};

// Inherits the recording and changes just the execution order. Lower values run first, so -100
// puts it ahead of a plain Recorder even when it was created later.
class Early : public Recorder {
public:
    static constexpr int kExecutionOrder = -100;
};

class Thrower : public Behaviour {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    // The list outlives each World, so entries left by an earlier test must go before this one
    // compares whole sequences.
    void SetUp() override { g_calls.clear(); }
    World world;
};

TEST_F(LifecycleTest, CallbacksRunInOrderAcrossTheFirstFrames) {
    auto* r = world.CreateWith<Recorder>("A");
    // Awake and OnEnable run inside the create call when the object is active; Start waits for a
    // frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    world.Step();
    world.Step();
    // Two frames give one Start but two Update and LateUpdate pairs, with Start ahead of the first
    // Update.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate",
                                                 "r:Update", "r:LateUpdate"}));
    EXPECT_TRUE(r->isActiveAndEnabled());
}

TEST_F(LifecycleTest, BuildScopeDefersAwakeUntilFieldsAreWired) {
    std::string seenInAwake;
    class Wired : public Behaviour {
    public:
        int value = 0;
        std::string* seen = nullptr;
        void Awake() override { *seen = std::to_string(value); }
    };
    // Awake is held back until the callback returns. Without the scope it would run inside
    // CreateWith, while seen is still null, and write through a null pointer.
    world.Build([&] {
        auto* w = world.CreateWith<Wired>();
        w->value = 42;
        w->seen = &seenInAwake;
        EXPECT_TRUE(seenInAwake.empty());
    });
    EXPECT_EQ(seenInAwake, "42");
}

TEST_F(LifecycleTest, ExecutionOrderThenCreationOrder) {
    // Creation order is deliberately not execution order: "early" is made second and must still
    // come first, while "first" and "second" share an order and keep the sequence of creation.
    world.Build([&] {
        world.CreateWith<Recorder>()->label = "first";
        world.CreateWith<Early>()->label = "early";
        world.CreateWith<Recorder>()->label = "second";
    });
    g_calls.clear();
    world.Step();
    std::vector<std::string> starts;
    std::vector<std::string> updates;
    for (const auto& c : g_calls) {
        if (c.ends_with(":Start")) starts.push_back(c);
        if (c.ends_with(":Update")) updates.push_back(c);
    }
    // First frames too: what others read on their first frame can go first.
    EXPECT_EQ(starts, (std::vector<std::string>{"early:Start", "first:Start", "second:Start"}));
    EXPECT_EQ(updates, (std::vector<std::string>{"early:Update", "first:Update", "second:Update"}));
}

TEST_F(LifecycleTest, BehavioursWaitingUnderInactiveObjectsStartInFrameOrderWithNewcomers) {
    // Some wait over several frames (as pooled objects do), others arrive in
    // between, some of those before the waiting ones in execution order.
    GameObject* pool = world.Create("Pool");
    pool->SetActive(false);
    // The label is set after CreateWith has returned, so objects created active record Awake under
    // the default "r". The test looks at Start entries, which come later and carry the label.
    auto wait = [&](auto* r, const char* label) { r->label = label; };
    wait(world.CreateWith<Recorder>("W1", &pool->transform()), "waiting1");
    wait(world.CreateWith<Early>("W2", &pool->transform()), "waitingEarly");
    world.Step(3);
    wait(world.CreateWith<Recorder>("N1"), "new1");
    world.Step();
    wait(world.CreateWith<Early>("E", &pool->transform()), "earlyLater");
    wait(world.CreateWith<Recorder>("W3", &pool->transform()), "waiting3");
    world.Step(2);
    pool->SetActive(true);
    wait(world.CreateWith<Early>("N2"), "new2");
    // new1 already started in an earlier step, and activating the pool has just recorded Awake and
    // OnEnable calls. Clearing here leaves the one frame under test.
    g_calls.clear();
    world.Step();
    std::vector<std::string> starts;
    for (const auto& c : g_calls) {
        if (c.ends_with(":Start")) starts.push_back(c);
    }
    // The three Early behaviours lead, in creation order W2, E, N2, although N2 never waited. W1
    // and W3 follow in the default order.
    EXPECT_EQ(starts, (std::vector<std::string>{"waitingEarly:Start", "earlyLater:Start", "new2:Start",
                                                "waiting1:Start", "waiting3:Start"}));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivationAndPropagate) {
    GameObject* parent = world.Create("Parent");
    GameObject* child = world.Create("Child", &parent->transform());
    parent->SetActive(false);
    // Added under an inactive parent, so even Awake is postponed until the parent is activated.
    auto* r = child->AddComponent<Recorder>();
    world.Step();
    EXPECT_TRUE(g_calls.empty()) << "nothing runs under an inactive parent";
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(g_calls.back(), "r:OnDisable");
    r->SetEnabled(false);
    parent->SetActive(true);
    EXPECT_EQ(g_calls.back(), "r:OnDisable") << "a disabled behaviour gets no OnEnable";
    r->SetEnabled(true);
    EXPECT_EQ(g_calls.back(), "r:OnEnable");
}

TEST_F(LifecycleTest, DisabledBehaviourStartsOnlyOnceEnabled) {
    // Disabling inside the build scope happens before Awake. Awake still runs at the end of the
    // scope, but OnEnable and Start wait for SetEnabled(true).
    auto* r = world.Build([&] {
        auto* rec = world.CreateWith<Recorder>();
        rec->SetEnabled(false);
        return rec;
    });
    world.Step(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:Awake"}));
    r->SetEnabled(true);
    world.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, ThrowingUpdateIsLoggedAndTheNextComponentStillUpdates) {
    world.Build([&] {
        world.CreateWith<Thrower>("Bad");
        world.CreateWith<Recorder>("Good");
    });
    world.Step();
    // The entry is made up of type, callback, object name and exception text. A count of exactly 1
    // also rules out double logging.
    EXPECT_EQ(world.log().CountContaining(LogLevel::Error, "Thrower.Update of 'Bad': boom"), 1) << world.log().Dump();
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "r:Update"), g_calls.end());
}

TEST_F(LifecycleTest, ComponentsCreatedDuringUpdateStartNextFrame) {
    class Spawner : public Behaviour {
    public:
        bool spawned = false;
        void Update() override {
            // Update runs again in the second step; without the flag a second object would add its
            // own entries to the list.
            if (spawned) return;
            spawned = true;
            GameObject::Create("Spawned")->AddComponent<Recorder>()->label = "s";
        }
    };
    world.CreateWith<Spawner>();
    world.Step();
    // Awake and OnEnable ran inside AddComponent, before the label became "s", hence the "r"
    // prefix. Start is left for the next frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    world.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:Awake", "r:OnEnable", "s:Start", "s:Update", "s:LateUpdate"}));
}

TEST_F(LifecycleTest, TimeAdvancesWithScaleAndClamp) {
    world.Step(60);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-4f);
    // Scale 0 freezes time() at 1 s while unscaledTime() goes on: 60 + 10 frames of 1/60 s give
    // 70/60.
    Time::SetTimeScale(0.0f);
    world.Step(10);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-4f);
    EXPECT_NEAR(Time::unscaledTime(), 70.0f / 60.0f, 1e-4f);
    Time::SetTimeScale(1.0f);
    world.engine().Tick(2.0f);  // a long hitch counts as at most maximumDeltaTime
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
}

TEST_F(LifecycleTest, FixedStepsFollowTheAccumulatedTime) {
    class Counter : public Behaviour {
    public:
        int fixed = 0;
        float dt = 0;
        void FixedUpdate() override {
            ++fixed;
            // Inside FixedUpdate, deltaTime() reports the fixed step rather than the frame's
            // duration.
            dt = Time::deltaTime();
        }
    };
    auto* c = world.CreateWith<Counter>();
    world.Step(1);  // Start happens after this frame's fixed steps
    c->fixed = 0;
    world.Step(60);  // one second: fifty 0.02 s steps
    EXPECT_EQ(c->fixed, 50);
    EXPECT_FLOAT_EQ(c->dt, 0.02f);
}

}  // namespace

namespace {

// Counts the phases run by CreatingSystem. The test resets it itself, as it does not use the
// fixture.
int g_firstPhases = 0;

// Its order of -10 places it ahead of the system that creates it. Inserting there while the phase
// is being walked shifts the creator one place along, where a plain index loop would meet it a
// second time.
class LateSystem : public engine::EngineSystem {
public:
    int phases = 0;
    void AfterUpdate() override { ++phases; }
    int phaseOrder() const override { return -10; }  // sorts before the one creating it
};

class CreatingSystem : public engine::EngineSystem {
public:
    void AfterUpdate() override {
        ++g_firstPhases;
        // Creates the system on the first call and finds the existing one on later calls, so
        // running this in each phase adds no second LateSystem.
        engine::Engine::Current().System<LateSystem>();
    }
};

TEST(EngineSystemTest, ASystemCreatedDuringAPhaseDoesNotRunANeighbourTwice) {
    World world;
    g_firstPhases = 0;
    world.engine().System<CreatingSystem>();
    world.Step();
    EXPECT_EQ(g_firstPhases, 1);
    EXPECT_EQ(world.engine().System<LateSystem>().phases, 0) << "joins from the next phase on";
    world.Step();
    EXPECT_EQ(g_firstPhases, 2);
    EXPECT_EQ(world.engine().System<LateSystem>().phases, 1);
}

}  // namespace
