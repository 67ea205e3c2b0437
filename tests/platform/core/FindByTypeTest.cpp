#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/RectTransform.h"
#include "support/World.h"

using testing_support::World;

namespace {

// What the game looks up by type: a concrete class, a subclass of it and an
// interface implemented by an unrelated class.
class Sensor {
public:
    virtual ~Sensor() = default;
    virtual int reading() const = 0;
};

class Beacon : public Behaviour {
public:
    int id = 0;
};

class LoudBeacon : public Beacon {};

class Gauge : public Behaviour, public Sensor {
public:
    int reading() const override { return 7; }
};

// The answers as a walk of every object gives them: the reference the
// registries must match.
template <class T>
std::vector<T*> WalkScene(bool includeInactive) {
    std::vector<T*> out;
    for (const auto& go : engine::Engine::Current().objects()) {
        if (go->isDestroying() || (!includeInactive && !go->activeInHierarchy())) continue;
        go->GetComponents(out);
    }
    return out;
}

template <class T>
void ExpectSameAsWalk(const char* what) {
    SCOPED_TRACE(what);
    for (const bool inactive : {false, true}) {
        const std::vector<T*> walked = WalkScene<T>(inactive);
        EXPECT_EQ(FindObjectsOfType<T>(inactive), walked);
        EXPECT_EQ(FindObjectOfType<T>(inactive), walked.empty() ? nullptr : walked.front());
    }
}

TEST(FindByTypeTest, RegistriesAnswerAsASceneWalkThroughRandomChanges) {
    World world(3);
    // Asked for once before anything exists, so later objects must be filed as they come.
    EXPECT_EQ(FindObjectOfType<Beacon>(), nullptr);
    std::vector<engine::Ref<GameObject>> objects;
    engine::Rng rng(11);
    for (int step = 0; step < 400; ++step) {
        const int op = rng.Range(0, 10);
        GameObject* some = nullptr;
        if (!objects.empty()) some = objects[static_cast<std::size_t>(rng.Range(0, static_cast<int>(objects.size())))].Get();
        if (op < 3 || some == nullptr) {
            Transform* parent = some != nullptr && rng.value() < 0.5f ? &some->transform() : nullptr;
            objects.emplace_back(world.Create("Node", parent));
        } else if (op == 3) {
            some->AddComponent<Beacon>()->id = step;
        } else if (op == 4) {
            some->AddComponent<LoudBeacon>()->id = step;
        } else if (op == 5) {
            some->AddComponent<Gauge>();
        } else if (op == 6) {
            some->SetActive(!some->activeSelf());
        } else if (op == 7) {
            if (auto* beacon = some->GetComponent<Beacon>()) Object::Destroy(beacon);
        } else if (op == 8) {
            Object::Destroy(some);
        } else {
            world.Step();
        }
        if (step % 5 == 0) {
            ExpectSameAsWalk<Beacon>("Beacon");
            ExpectSameAsWalk<LoudBeacon>("LoudBeacon");
            ExpectSameAsWalk<Sensor>("Sensor");
            ExpectSameAsWalk<Transform>("Transform");
        }
        if (::testing::Test::HasFailure()) FAIL() << "first difference at step " << step;
    }
    // A registry made late starts from what is already there.
    ExpectSameAsWalk<Gauge>("Gauge");
}

TEST(FindByTypeTest, FirstByObjectCreationThenByPlaceOnTheObject) {
    World world;
    GameObject* early = world.Create("Early");
    GameObject* late = world.Create("Late");
    auto* onLate = late->AddComponent<Beacon>();
    EXPECT_EQ(FindObjectOfType<Beacon>(), onLate);
    // A component added later to an earlier object comes first, as in a walk.
    auto* onEarly = early->AddComponent<LoudBeacon>();
    auto* secondOnEarly = early->AddComponent<Beacon>();
    EXPECT_EQ(FindObjectOfType<Beacon>(), onEarly);
    EXPECT_EQ(FindObjectsOfType<Beacon>(), (std::vector<Beacon*>{onEarly, secondOnEarly, onLate}));
    early->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Beacon>(), onLate);
    EXPECT_EQ(FindObjectOfType<Beacon>(true), onEarly);
    // A disabled component on an active object is still found (activity is the object's).
    onLate->SetEnabled(false);
    EXPECT_EQ(FindObjectOfType<Beacon>(), onLate);
    Object::Destroy(late);
    world.Step();
    EXPECT_EQ(FindObjectOfType<Beacon>(), nullptr);
    EXPECT_EQ(FindObjectsOfType<Beacon>(true).size(), 2u);
}

TEST(FindByTypeTest, AReplacedTransformIsFoundInItsPlace) {
    World world;
    GameObject* a = world.Create("A");
    GameObject* b = world.Create("B");
    auto* rect = b->AddComponent<engine::RectTransform>();
    EXPECT_EQ(FindObjectOfType<engine::RectTransform>(), rect);
    EXPECT_EQ(FindObjectsOfType<Transform>(), (std::vector<Transform*>{&a->transform(), rect}));
}

// The frame calls each behaviour only in the phases its class overrides, but
// every overrider, whatever the depth or access of its override, in order.
std::vector<std::string> g_calls;

class UpdateOnly : public Behaviour {
public:
    std::string label;
    void Update() override { g_calls.push_back(label + ":Update"); }
};

class LateOnly : public Behaviour {
public:
    static constexpr int kExecutionOrder = -10;
    void LateUpdate() override { g_calls.push_back("late:LateUpdate"); }
};

class FixedHidden : public Behaviour {
protected:
    void FixedUpdate() override { g_calls.push_back("fixed:FixedUpdate"); }
};

class InheritsUpdate : public UpdateOnly {
public:
    static constexpr int kExecutionOrder = -20;
};

class Idle : public Behaviour {
public:
    int starts = 0;
    void Start() override { ++starts; }
};

TEST(FrameCallbacksTest, OverridersRunInExecutionOrderAndIdleOnesStillStart) {
    g_calls.clear();
    World world;
    world.CreateWith<UpdateOnly>("u")->label = "u";
    world.CreateWith<LateOnly>("late");
    world.CreateWith<FixedHidden>("fixed");
    world.CreateWith<InheritsUpdate>("inherits")->label = "inherits";
    auto* idle = world.CreateWith<Idle>("idle");
    // 0.02 s: exactly one fixed step in the frame.
    world.engine().Tick(0.02f);
    EXPECT_EQ(idle->starts, 1);
    // The fixed step comes before Start, so a new behaviour first steps in the next frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"inherits:Update", "u:Update", "late:LateUpdate"}));
    g_calls.clear();
    world.engine().Tick(0.02f);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"fixed:FixedUpdate", "inherits:Update", "u:Update", "late:LateUpdate"}));
}

TEST(FrameCallbacksTest, ClassesKnowWhichCallbacksTheyOverride) {
    using engine::detail::FrameCallbacksOf;
    EXPECT_EQ(FrameCallbacksOf<Idle>(), 0);
    EXPECT_EQ(FrameCallbacksOf<UpdateOnly>(), Behaviour::kUpdate);
    EXPECT_EQ(FrameCallbacksOf<InheritsUpdate>(), Behaviour::kUpdate);
    EXPECT_EQ(FrameCallbacksOf<LateOnly>(), Behaviour::kLateUpdate);
    EXPECT_EQ(FrameCallbacksOf<FixedHidden>(), Behaviour::kFixedUpdate);  // protected: taken as overridden
}

// Systems of one engine are found by type and are the engine's own.
class CounterSystem : public engine::EngineSystem {
public:
    int frames = 0;
    void EndOfFrame() override { ++frames; }
};

TEST(EngineSystemTest, OnePerTypeAndEngine) {
    World outer;
    EXPECT_EQ(outer.engine().FindSystem<CounterSystem>(), nullptr);
    CounterSystem& system = outer.engine().System<CounterSystem>();
    EXPECT_EQ(&outer.engine().System<CounterSystem>(), &system);
    outer.Step(2);
    {
        World inner;
        EXPECT_EQ(inner.engine().FindSystem<CounterSystem>(), nullptr);
        EXPECT_NE(&inner.engine().System<CounterSystem>(), &system);
        inner.Step();
    }
    outer.Step();
    EXPECT_EQ(system.frames, 3);
    EXPECT_EQ(outer.engine().FindSystem<CounterSystem>(), &system);
}

TEST(RefTest, HandlesSurviveTheSlotTableGrowingAndGoStaleWithTheirObject) {
    World world;
    GameObject* first = world.Create("First");
    engine::Ref<GameObject> ref(first);
    engine::Ref<GameObject> none;
    std::vector<GameObject*> many;
    for (int i = 0; i < 5000; ++i) many.push_back(world.Create("Filler"));
    EXPECT_EQ(ref.Get(), first);
    EXPECT_EQ(none.Get(), nullptr);
    engine::Ref<GameObject> last(many.back());
    Object::Destroy(first);
    world.Step();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(last.Get(), many.back());
    // The freed slot is reused with a new generation: the old handle stays null.
    GameObject* reuser = world.Create("Reuser");
    EXPECT_EQ(reuser->slotIndex(), ref.index());
    EXPECT_EQ(ref.Get(), nullptr);
}

}  // namespace
